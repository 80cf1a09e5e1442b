// Drawing a person whose picture is a large camera photo, shrunk to fit the card, against
// the plain work it cannot avoid: the image reader decoding the same file at the shown size.
#include "app/Startup.h"
#include "controls/TAdvPicture.h"
#include "platform/ProgramLocation.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "ui/dialog/TForm2.h"
#include "ui/main/TForm1.h"

#include "BenchSupport.h"
#include "Comparisons.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace movrik;
using movrik::bench::NoDialogs;

constexpr QSize PhotoSize{4000, 3000};
constexpr QSize ShownSize{100, 75}; // the card's 100 x 100 area, keeping the proportions

// The windows need an application; benchmarks run headless unless told otherwise.
void ensureApplication() {
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "movrik_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// Something like a photo for the decoder: smooth shades with grain, not a flat field that
// compresses to nothing.
QImage photoLikePicture() {
    QImage image(PhotoSize, QImage::Format_RGB32);
    QRandomGenerator grain(42);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = static_cast<int>(grain.bounded(24));
            line[x] = qRgb((x * 255 / PhotoSize.width() + noise) & 0xff,
                           (y * 255 / PhotoSize.height() + noise) & 0xff,
                           ((x + y) * 255 / (PhotoSize.width() + PhotoSize.height())) ^ noise);
        }
    }
    return image;
}

// A program folder for the whole run: a card file of one person with the photo.
struct Workspace {
    std::filesystem::path folder;
    std::filesystem::path photo;

    Workspace() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "movrik-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::filesystem::create_directory(folder / "PHOTOS");
        photo = folder / "PHOTOS" / "photo.jpg";
        photoLikePicture().save(QString::fromStdString(photo.string()), "JPEG", 90);
        std::ofstream(folder / "movrik.INI", std::ios::binary) << "Movrik=\"cards.KVE\"\r\n";
        std::ofstream(folder / "cards.KVE", std::ios::binary)
            << "[Anna]\r\nPicture=\"PHOTOS\\photo.jpg\"\r\n";
    }
    ~Workspace() { std::filesystem::remove_all(folder); }
};

Workspace& workspace() {
    ensureApplication();
    static Workspace instance;
    return instance;
}

// The program started on the workspace, its main window shown.
struct Program {
    ProgramLocation location = ProgramLocation::fromExecutable(workspace().folder / "movrik");
    CodePage codePage{"windows-1251"};
    StoredPaths paths{location.ProgramDir, codePage};
    NoDialogs dialogs;
    movrik::bench::NoDesktop desktop;
    movrik::bench::NoSerialPorts serialPorts;
    ProgramState state{location, paths, dialogs, desktop, serialPorts};
    Windows windows = startWindows(state, paths, codePage);

    Program() { windows.form1->show(); }
};

void BM_DrawLargePhoto(benchmark::State& state) {
    Program program;
    TForm1& form = *program.windows.form1;
    auto* image = form.findChild<TAdvPicture*>(QStringLiteral("Image"));
    for (auto _ : state) {
        form.DrawPerson("Anna");
        image->repaint();
    }
    if (image->decodedSize() != ShownSize)
        state.SkipWithError("the photo was not shown shrunk");
}
BENCHMARK(BM_DrawLargePhoto)->Unit(benchmark::kMillisecond);

void BM_DecodeScaledBaseline(benchmark::State& state) {
    const QString photo = QString::fromStdString(workspace().photo.string());
    for (auto _ : state) {
        QImageReader reader(photo);
        reader.setScaledSize(ShownSize);
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DecodeScaledBaseline)->Unit(benchmark::kMillisecond);

MOVRIK_COMPARE(BM_DrawLargePhoto, BM_DecodeScaledBaseline, 1.5);

} // namespace
