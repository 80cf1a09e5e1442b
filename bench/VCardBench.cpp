// Importing a vCard file of 1000 cards into the store against reading the file and
// splitting it into unfolded lines; exporting 1000 persons as vCards against writing the
// same number of bytes the same safe way (a new file, synced, renamed over the old one).
#include "data/PersonStore.h"
#include "data/PhotoFolder.h"
#include "data/TMovrik.h"
#include "data/VCardExport.h"
#include "data/VCardImport.h"
#include "i18n/LangTexts.h"
#include "platform/BinaryFile.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/CodePageEncoding.h"
#include "platform/qt/StoredPaths.h"

#include "BenchSupport.h"
#include "Comparisons.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace movrik;
using movrik::bench::FolderResolver;
using movrik::bench::NoDialogs;

constexpr int Persons = 1000;
// The card file the persons come from and go into.
constexpr std::string_view CardFileName = "bench.KVE";

// A person as phones and address books hold them: a Cyrillic or Latin name, an address of
// two lines long enough to be folded, two phones, two e-mail addresses, a web address and
// a birthday.
VCardContact contact(int i) {
    const std::string n = std::to_string(i);
    VCardContact made;
    made.name = (i % 2 == 0 ? "Анна Петрова " : "John Smith ") + n;
    made.addressLines = {"ул. Садовая, д. " + n + ", кв. " + n + ", подъезд 2, этаж 3",
                         "191023 Санкт-Петербург, Россия"};
    made.phones = {"+7 812 555-" + n, "+7 921 555-" + n};
    made.emails = {"person" + n + "@example.org", "p" + n + "@mail.example.com"};
    made.webAddresses = {"http://www.example.org/~person" + n};
    made.birthday = "19" + std::to_string(10 + i % 90) + "0101";
    made.uid = "person-" + n;
    return made;
}

// Of the persons with photos, every this many has one.
constexpr int PhotoEvery = 4;
// The files a photo folder holds already in the benchmark of a full one.
constexpr int FilesInFullFolder = 10000;

// A temporary folder with the generated vCard file, for the whole run, and two program
// folders: one with an empty photo folder, one with a photo folder of many files.
struct Workspace {
    bench::TempFolder temp;
    std::filesystem::path folder = temp.path;
    std::string vcardText;
    std::string vcardWithPhotosText;
    std::filesystem::path emptyProgram = folder / "empty";
    std::filesystem::path fullProgram = folder / "full";

    Workspace() {
        VCardWriter writer;
        VCardWriter withPhotos;
        const std::string jpeg = "\xFF\xD8\xFF\xE0" + std::string(2000, '\x05');
        for (int i = 1; i <= Persons; ++i) {
            VCardContact made = contact(i);
            writer.add(made);
            if (i % PhotoEvery == 0)
                made.photos.push_back(VCardPhoto{jpeg, "JPEG"});
            withPhotos.add(made);
        }
        vcardText = writer.text();
        vcardWithPhotosText = withPhotos.text();
        std::ofstream(folder / "contacts.vcf", std::ios::binary) << vcardText;
        std::filesystem::create_directories(emptyProgram / "PHOTOS");
        std::filesystem::create_directories(fullProgram / "PHOTOS");
        for (int i = 0; i < FilesInFullFolder; ++i)
            std::ofstream(fullProgram / "PHOTOS" / ("Other Person " + std::to_string(i) + ".jpg"));
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

// The program's conversion and store over the workspace.
struct Program {
    CodePage codePage{"windows-1251"};
    CodePageEncoding encoding{codePage};
    FolderResolver paths{workspace().folder};
    PhotoFolder photos{paths};
    PersonStore store;
    NoDialogs dialogs;
    LangTexts texts;
};

void BM_ImportVCard(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        // Emptying the store of the last iteration's persons is no part of an import.
        state.PauseTiming();
        program.store.empty();
        state.ResumeTiming();
        VCardFile file =
            VCardReader(program.encoding)
                .read(readFileBytes(workspace().folder / "contacts.vcf", MaxVCardFileBytes));
        VCardImport(program.encoding, program.photos, CardFileName)
            .intoStore(std::move(file), program.store, program.dialogs, program.texts);
        benchmark::DoNotOptimize(program.store.PersonCount());
    }
    if (program.store.PersonCount() != Persons)
        state.SkipWithError("not every person was imported");
}
BENCHMARK(BM_ImportVCard)->Unit(benchmark::kMicrosecond);

void BM_VCardLinesBaseline(benchmark::State& state) {
    const std::filesystem::path file = workspace().folder / "contacts.vcf";
    for (auto _ : state) {
        const std::string text = bench::readPlainly(file);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            if (text[start] == ' ' && !lines.empty())
                lines.back().append(text, start + 1, end - start - 1);
            else
                lines.emplace_back(text, start, end - start);
        }
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_VCardLinesBaseline)->Unit(benchmark::kMicrosecond);

void BM_ExportVCard(benchmark::State& state) {
    Program program;
    VCardFile file = VCardReader(program.encoding).read(workspace().vcardText);
    VCardImport(program.encoding, program.photos, CardFileName)
        .intoStore(std::move(file), program.store, program.dialogs, program.texts);
    const std::filesystem::path out = workspace().folder / "exported.vcf";
    for (auto _ : state) {
        VCardExport vcards(program.encoding, program.paths, CardFileName);
        for (int number = 1; number <= program.store.PersonCount(); ++number)
            vcards.add(program.store.person(number));
        vcards.writeTo(out);
    }
    if (readFileBytes(out, MaxVCardFileBytes) != workspace().vcardText)
        state.SkipWithError("the exported file differs from the imported one");
}
BENCHMARK(BM_ExportVCard)->Unit(benchmark::kMicrosecond);

// 1000 cards, 250 of them with a photo, into a card file of a program folder.
void importWithPhotos(benchmark::State& state, const std::filesystem::path& programDir) {
    const CodePage codePage{"windows-1251"};
    const CodePageEncoding encoding{codePage};
    const StoredPaths paths(programDir, codePage);
    for (auto _ : state) {
        VCardFile file = VCardReader(encoding).read(workspace().vcardWithPhotosText);
        PhotoFolder photos(paths);
        std::string cardFile;
        const VCardImportReport report =
            VCardImport(encoding, photos, CardFileName).intoCardFile(std::move(file), cardFile);
        // Taking the photos out again for the next round is no part of an import.
        state.PauseTiming();
        const bool complete = report.photosAdded.size() == Persons / PhotoEvery;
        photos.removeAdded(report.photosAdded);
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("not every photo was written");
            break;
        }
    }
}

void BM_ImportVCardEmptyPhotoFolder(benchmark::State& state) {
    importWithPhotos(state, workspace().emptyProgram);
}
BENCHMARK(BM_ImportVCardEmptyPhotoFolder)->Unit(benchmark::kMillisecond);

void BM_ImportVCardFullPhotoFolder(benchmark::State& state) {
    importWithPhotos(state, workspace().fullProgram);
}
BENCHMARK(BM_ImportVCardFullPhotoFolder)->Unit(benchmark::kMillisecond);

// The same number of bytes, written as any save that cannot lose the old file must.
void BM_VCardWriteBaseline(benchmark::State& state) {
    const std::filesystem::path file = workspace().folder / "durable.vcf";
    for (auto _ : state) {
        if (!bench::writeDurably(file, workspace().vcardText)) {
            state.SkipWithError("the durable write failed");
            break;
        }
    }
}
BENCHMARK(BM_VCardWriteBaseline)->Unit(benchmark::kMicrosecond);

// The same bytes written plainly, to show what the safe replacement costs.
void BM_VCardPlainWriteBaseline(benchmark::State& state) {
    const std::filesystem::path file = workspace().folder / "plain.vcf";
    for (auto _ : state)
        bench::writePlainly(file, workspace().vcardText);
}
BENCHMARK(BM_VCardPlainWriteBaseline)->Unit(benchmark::kMicrosecond);

MOVRIK_COMPARE(BM_ImportVCard, BM_VCardLinesBaseline, 3.0);
MOVRIK_COMPARE(BM_ExportVCard, BM_VCardWriteBaseline, 3.0);
MOVRIK_COMPARE(BM_ImportVCardFullPhotoFolder, BM_ImportVCardEmptyPhotoFolder, 1.5);
MOVRIK_COMPARE(BM_ExportVCard, BM_VCardPlainWriteBaseline, movrik::bench::ForInformation);

} // namespace
