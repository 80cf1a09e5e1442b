// Opening the library panel on a library of 10 000 nodes: reading the file, building and
// sorting the tree and showing it, as the user waits for it. Reported for information
// beside reading the file into lines.
#include "data/LibraryFile.h"

#include "Comparisons.h"
#include "ProgramWindows.h"

#include <benchmark/benchmark.h>

#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace movrik;

constexpr int Nodes = 10000;

// A program folder with a settings file naming a library of 10 000 nodes in random order,
// all of them below the root: the most the panel has to sort.
struct ProgramFolder {
    bench::TempFolder temp;
    std::filesystem::path folder = temp.path;

    ProgramFolder() {
        std::ofstream(folder / "movrik.INI", std::ios::binary)
            << "Movrik=\"cards.KVE\"\r\nLibrary=\"library.KVL\"\r\n";
        std::ofstream(folder / "cards.KVE", std::ios::binary) << "[Anna]\r\n";
        std::srand(1);
        LibraryLines nodes{{0, "Library"}};
        for (int entry = 1; entry < Nodes; ++entry)
            nodes.push_back({1, "Data\\Friends " + std::to_string(std::rand())});
        std::ofstream(folder / "library.KVL", std::ios::binary) << libraryText(nodes);
    }
};

void BM_LibraryPanelOpen(benchmark::State& state) {
    bench::ensureApplication();
    const ProgramFolder program;
    bench::ProgramWindows started(program.folder);
    const Windows& windows = started.windows;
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
