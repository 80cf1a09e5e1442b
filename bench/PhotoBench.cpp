// Drawing a person whose picture is a large camera photo, shrunk to fit the card, against
// the plain work it cannot avoid: the image reader decoding the same file at the shown size.
#include "controls/TAdvPicture.h"

#include "Comparisons.h"
#include "ProgramWindows.h"

#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace movrik;

constexpr QSize PhotoSize{4000, 3000};
constexpr QSize ShownSize{100, 75}; // the card's 100 x 100 area, keeping the proportions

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
    bench::TempFolder temp;
    std::filesystem::path folder = temp.path;
    std::filesystem::path photo;

    Workspace() {
        std::filesystem::create_directory(folder / "PHOTOS");
        photo = folder / "PHOTOS" / "photo.jpg";
        photoLikePicture().save(QString::fromStdString(photo.string()), "JPEG", 90);
        std::ofstream(folder / "movrik.INI", std::ios::binary) << "Movrik=\"cards.KVE\"\r\n";
        std::ofstream(folder / "cards.KVE", std::ios::binary)
            << "[Anna]\r\nPicture=\"PHOTOS\\photo.jpg\"\r\n";
    }
};

Workspace& workspace() {
    bench::ensureApplication();
    static Workspace instance;
    return instance;
}

// The program started on the workspace, its main window shown.
struct Program : bench::ProgramWindows {
    Program() : ProgramWindows(workspace().folder) { windows.form1->show(); }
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
