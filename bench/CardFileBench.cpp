// Loading and saving a card file of 1000 persons, each against the plain file work it
// cannot avoid: reading the file and splitting it into lines; writing its bytes, plainly
// and durably (a new file, synced to the disk and renamed over the old one). Loading
// includes finding the card file's code page, for a single-byte card file (of plain ASCII,
// which is looked at to its end) and for a UTF-8 one (Cyrillic names and addresses).
#include "data/CardFileState.h"
#include "data/PersonList.h"
#include "data/PersonStore.h"
#include "data/Transfer.h"
#include "i18n/LangTexts.h"
#include "platform/TextFile.h"

#include "BenchSupport.h"
#include "Comparisons.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace movrik;
using movrik::bench::FolderResolver;
using movrik::bench::NoDialogs;

constexpr int Persons = 1000;

// A temporary folder holding the generated card file for the whole run.
struct Workspace {
    bench::TempFolder temp;
    std::filesystem::path folder = temp.path;
    std::string cardText = cards("Person ", " Surname", " Long Street, Flat ", "Some Town");
    // "Иван 1 Петров", "1 улица Ленина, кв. 1", "Санкт-Петербург"
    std::string utf8CardText = cards(
        "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD ", " \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2",
        " \xD1\x83\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0 "
        "\xD0\x9B\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xBD\xD0\xB0, "
        "\xD0\xBA\xD0\xB2. ",
        "\xD0\xA1\xD0\xB0\xD0\xBD\xD0\xBA\xD1\x82-\xD0\x9F\xD0\xB5\xD1\x82\xD0\xB5\xD1\x80\xD0\xB1"
        "\xD1\x83\xD1\x80\xD0\xB3");

    Workspace() {
        std::ofstream(folder / "cards.KVE", std::ios::binary) << cardText;
        std::ofstream(folder / "utf8.KVE", std::ios::binary) << utf8CardText;
    }

    static std::string cards(const std::string& first, const std::string& last,
                             const std::string& street, const std::string& town) {
        std::string cardText;
        for (int i = 1; i <= Persons; ++i) {
            const std::string n = std::to_string(i);
            cardText += "[" + first + n + last + "]\r\n";
            cardText += "Address=\"" + n + street + n + "\"\r\n";
            cardText += "Address=\"" + town + ", 12345\"\r\n";
            cardText += "Phone=\"+7 812 555-" + n + "\"\r\n";
            cardText += "Phone=\"+7 921 555-" + n + "\"\r\n";
            cardText += "EMail=\"person" + n + "@example.org\"\r\n";
            cardText += "EMail=\"p" + n + "@mail.example.com\"\r\n";
            cardText += "HTTP=\"http://www.example.org/~person" + n + "\"\r\n";
            cardText += "Picture=\"PHOTOS\\person" + n + ".jpg\"\r\n";
            cardText += "Picture=\"PHOTOS\\person" + n + "-2.jpg\"\r\n";
            cardText += "Birthday=\"19" + std::to_string(10 + i % 90) + "0101\"\r\n";
        }
        return cardText;
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

// The program's store and transfer routines over the workspace.
struct Program {
    PersonStore store;
    PersonList list;
    NoDialogs dialogs;
    LangTexts texts;
    FolderResolver paths{workspace().folder};
    Transfer transfer{store, list, paths, dialogs, texts};

    CardFileState cardFile;

    // As the window opens a card file: the listing finds its code page, then its persons
    // are read.
    void load(const std::string& file) {
        store.empty();
        transfer.LoadList(file);
        cardFile.codePage = list.codePage();
        transfer.setTransferFilePath(file);
        transfer.SelectAllPersons();
        transfer.ProcessSelectedPersons(LoadMode);
    }
};

void loadCardFile(benchmark::State& state, const std::string& file, CardCodePage expected) {
    Program program;
    for (auto _ : state) {
        program.load(file);
        benchmark::DoNotOptimize(program.store.PersonCount());
    }
    if (program.store.PersonCount() != Persons)
        state.SkipWithError("not every person was loaded");
    if (program.cardFile.codePage != expected)
        state.SkipWithError("the code page was not found");
}

void readLines(benchmark::State& state, const std::string& file) {
    const std::filesystem::path path = workspace().folder / file;
    for (auto _ : state) {
        const std::vector<std::string> lines = movrik::bench::readLines(path);
        benchmark::DoNotOptimize(lines.data());
    }
}

void BM_LoadCardFile(benchmark::State& state) {
    loadCardFile(state, "cards.KVE", CardCodePage::SingleByte);
}
BENCHMARK(BM_LoadCardFile)->Unit(benchmark::kMicrosecond);

void BM_ReadLinesBaseline(benchmark::State& state) {
    readLines(state, "cards.KVE");
}
BENCHMARK(BM_ReadLinesBaseline)->Unit(benchmark::kMicrosecond);

void BM_LoadUtf8CardFile(benchmark::State& state) {
    loadCardFile(state, "utf8.KVE", CardCodePage::Utf8);
}
BENCHMARK(BM_LoadUtf8CardFile)->Unit(benchmark::kMicrosecond);

void BM_ReadUtf8LinesBaseline(benchmark::State& state) {
    readLines(state, "utf8.KVE");
}
BENCHMARK(BM_ReadUtf8LinesBaseline)->Unit(benchmark::kMicrosecond);

void BM_SaveCardFile(benchmark::State& state) {
    Program program;
    program.load("cards.KVE");
    movrik::CardFileState file = program.transfer.cardFileState("cards.KVE");
    for (auto _ : state)
        program.transfer.SaveCardFile("saved.KVE", file);
    if (readTextFile(workspace().folder / "saved.KVE") != workspace().cardText)
        state.SkipWithError("the saved file differs from the loaded one");
}
BENCHMARK(BM_SaveCardFile)->Unit(benchmark::kMicrosecond);

void BM_WriteBytesBaseline(benchmark::State& state) {
    const std::filesystem::path file = workspace().folder / "written.KVE";
    const std::string& bytes = workspace().cardText;
    for (auto _ : state)
        bench::writePlainly(file, bytes);
}
BENCHMARK(BM_WriteBytesBaseline)->Unit(benchmark::kMicrosecond);

// What any save that cannot lose the old file must do: the same bytes into a new file,
// synced, then renamed over the old one.
void BM_DurableWriteBaseline(benchmark::State& state) {
    const std::filesystem::path file = workspace().folder / "durable.KVE";
    const std::string& bytes = workspace().cardText;
    for (auto _ : state) {
        if (!bench::writeDurably(file, bytes)) {
            state.SkipWithError("the durable write failed");
            break;
        }
    }
}
BENCHMARK(BM_DurableWriteBaseline)->Unit(benchmark::kMicrosecond);

MOVRIK_COMPARE(BM_LoadCardFile, BM_ReadLinesBaseline, 1.5);
MOVRIK_COMPARE(BM_LoadUtf8CardFile, BM_ReadUtf8LinesBaseline, 1.5);
// A save is durable, so the plain write shows only what durability costs.
MOVRIK_COMPARE(BM_SaveCardFile, BM_WriteBytesBaseline, movrik::bench::ForInformation);
MOVRIK_COMPARE(BM_SaveCardFile, BM_DurableWriteBaseline, 1.5);

} // namespace
