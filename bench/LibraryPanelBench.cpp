// Opening the library panel on a library of 10 000 nodes: reading the file, building and
// sorting the tree and showing it, as the user waits for it. Reported for information
// beside reading the file into lines.
#include "app/Startup.h"
#include "data/LibraryFile.h"
#include "platform/ProgramLocation.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "ui/dialog/TForm2.h"
#include "ui/main/TForm1.h"

#include "BenchSupport.h"
#include "Comparisons.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace movrik;

constexpr int Nodes = 10000;

// The windows need an application; the benchmark makes one, headless, and keeps it until
// the process ends.
void ensureApplication() {
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "movrik_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A program folder with a settings file naming a library of 10 000 nodes in random order,
// all of them below the root: the most the panel has to sort.
struct ProgramFolder {
    std::filesystem::path folder;

    ProgramFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "movrik-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::ofstream(folder / "movrik.INI", std::ios::binary)
            << "Movrik=\"cards.KVE\"\r\nLibrary=\"library.KVL\"\r\n";
        std::ofstream(folder / "cards.KVE", std::ios::binary) << "[Anna]\r\n";
        std::srand(1);
        LibraryLines nodes{{0, "Library"}};
        for (int entry = 1; entry < Nodes; ++entry)
            nodes.push_back({1, "Data\\Friends " + std::to_string(std::rand())});
        std::ofstream(folder / "library.KVL", std::ios::binary) << libraryText(nodes);
    }
    ~ProgramFolder() { std::filesystem::remove_all(folder); }
};

void BM_LibraryPanelOpen(benchmark::State& state) {
    ensureApplication();
    const ProgramFolder program;
    const ProgramLocation location = ProgramLocation::fromExecutable(program.folder / "movrik");
    const CodePage codePage(CodePage::DefaultName);
    const StoredPaths paths(location.ProgramDir, codePage);
    bench::NoDialogs dialogs;
    ProgramState programState(location, paths, dialogs);
    const Windows windows = startWindows(programState, paths, codePage);
    int shownRows = 0;
    windows.form2->setModalScript([&](TForm2& form) {
        // Drawn once, as the user sees it.
        form.grab();
        const QAbstractItemModel* tree =
            form.findChild<QTreeView*>(QStringLiteral("LibView"))->model();
        shownRows = tree->rowCount(tree->index(0, 0));
        form.bCancelClick();
    });
    for (auto _ : state)
        windows.form1->movrik_libClick();
    if (shownRows != Nodes - 1)
        state.SkipWithError("the library was not shown");
}
BENCHMARK(BM_LibraryPanelOpen)->Unit(benchmark::kMicrosecond);

MOVRIK_COMPARE(BM_LibraryPanelOpen, BM_LibraryLinesBaseline, movrik::bench::ForInformation);

} // namespace
