// The library file and the search, each against the plain work it cannot avoid: reading and
// saving a library of 10 000 nodes against reading the file, splitting it into lines and
// writing the same bytes durably (a new file, synced and renamed over the old one, and the
// folder synced); searching every field of 1000 persons against a substring scan over the
// same values.
#include "data/LibraryFile.h"
#include "data/PersonSearch.h"
#include "data/PersonStore.h"
#include "platform/TextFile.h"

#include "BenchSupport.h"
#include "Comparisons.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace movrik;

constexpr int Groups = 100;
constexpr int EntriesPerGroup = 99;
constexpr int Persons = 1000;
constexpr std::string_view Searched = "12";

// The searched text as the user types it: known only when the program runs, so that no
// side of a comparison gets a search the compiler has specialised for it.
std::string typedText() {
    std::string text(Searched);
    benchmark::DoNotOptimize(text.data());
    return text;
}

// A temporary folder holding a library of 10 000 nodes for the whole run: the root, 100
// groups and 99 card files in each.
struct LibraryWorkspace {
    bench::TempFolder temp;
    std::filesystem::path folder = temp.path;
    std::filesystem::path library = folder / "library.KVL";
    std::string text;

    explicit LibraryWorkspace(const std::filesystem::path& parent) : temp(parent) {
        LibraryLines nodes{{0, "Library"}};
        for (int group = 1; group <= Groups; ++group) {
            const std::string name = "Group " + std::to_string(group);
            nodes.push_back({1, name});
            for (int entry = 1; entry <= EntriesPerGroup; ++entry)
                nodes.push_back({2, "Data\\" + name + "\\cards " + std::to_string(entry)});
        }
        text = libraryText(nodes);
        std::ofstream(library, std::ios::binary) << text;
    }
};

// On the disk, where the user's libraries are.
LibraryWorkspace& workspace() {
    static LibraryWorkspace instance(std::filesystem::temp_directory_path());
    return instance;
}

// In memory (/dev/shm where there is one), where syncing costs next to nothing: on the disk
// the syncs of both sides outweigh the program's own work, which this pair weighs.
LibraryWorkspace& memoryWorkspace() {
    static const std::filesystem::path memory = "/dev/shm";
    static LibraryWorkspace instance(
        std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path());
    return instance;
}

void readAndWrite(benchmark::State& state, const LibraryWorkspace& where) {
    const std::filesystem::path written = where.folder / "written.KVL";
    for (auto _ : state) {
        const LibraryReading reading = readLibraryFile(where.library);
        writeLibraryFile(written, reading.nodes);
    }
    if (readTextFile(written) != where.text)
        state.SkipWithError("the written library differs from the read one");
}

// The least a library's reading and saving costs: the file read and split into lines, and
// the same bytes written durably.
void readLinesAndWriteDurably(benchmark::State& state, const LibraryWorkspace& where) {
    const std::filesystem::path written = where.folder / "durable.KVL";
    for (auto _ : state) {
        const std::vector<std::string> lines = bench::readLines(where.library);
        benchmark::DoNotOptimize(lines.data());
        if (!bench::writeDurably(written, where.text)) {
            state.SkipWithError("the durable write failed");
            break;
        }
    }
}

void BM_LibraryReadWrite(benchmark::State& state) {
    readAndWrite(state, workspace());
}
BENCHMARK(BM_LibraryReadWrite)->Unit(benchmark::kMicrosecond);

void BM_LibraryDurableBaseline(benchmark::State& state) {
    readLinesAndWriteDurably(state, workspace());
}
BENCHMARK(BM_LibraryDurableBaseline)->Unit(benchmark::kMicrosecond);

void BM_LibraryReadWriteInMemory(benchmark::State& state) {
    readAndWrite(state, memoryWorkspace());
}
BENCHMARK(BM_LibraryReadWriteInMemory)->Unit(benchmark::kMicrosecond);

void BM_LibraryDurableBaselineInMemory(benchmark::State& state) {
    readLinesAndWriteDurably(state, memoryWorkspace());
}
BENCHMARK(BM_LibraryDurableBaselineInMemory)->Unit(benchmark::kMicrosecond);

// What opening the library panel is weighed against: the file read and split into lines.
void BM_LibraryLinesBaseline(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<std::string> lines = bench::readLines(workspace().library);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_LibraryLinesBaseline)->Unit(benchmark::kMicrosecond);

// 1000 persons with a name, three address lines, two telephone numbers, two e-mail
// addresses, a web address and a birthday.
void fillStore(PersonStore& store) {
    for (int i = 1; i <= Persons; ++i) {
        const std::string n = std::to_string(i);
        TMovrik& person = store.person(store.appendPerson("Person " + n + " Surname"));
        person.AddressLines = {n + " Long Street, Flat " + n, "Some Town, 12345", "Country"};
        person.Phones = {"+7 812 555-" + n, "+7 921 555-" + n};
        person.EMails = {"person" + n + "@example.org", "p" + n + "@mail.example.com"};
        person.WebAddresses = {"http://www.example.org/~person" + n};
        person.Birthday = "19" + std::to_string(10 + i % 90) + "0101";
    }
}

constexpr SearchField AllFields[] = {SearchField::Name,     SearchField::Address,
                                     SearchField::Birthday, SearchField::Phones,
                                     SearchField::EMails,   SearchField::WebAddresses};

void BM_SearchAllFields(benchmark::State& state) {
    PersonStore store;
    fillStore(store);
    const std::string searched = typedText();
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const SearchField field : AllFields)
            hits += searchPersons(store, field, searched).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SearchAllFields)->Unit(benchmark::kMicrosecond);

void BM_SubstringScanBaseline(benchmark::State& state) {
    PersonStore store;
    fillStore(store);
    // The same values in one plain list.
    std::vector<std::string> values;
    for (int number = 1; number <= store.PersonCount(); ++number) {
        const TMovrik& person = store.person(number);
        values.push_back(person.Name);
        values.push_back(person.Birthday);
        for (const auto* list :
             {&person.AddressLines, &person.Phones, &person.EMails, &person.WebAddresses})
            values.insert(values.end(), list->begin(), list->end());
    }
    const std::string searched = typedText();
    std::size_t hits = 0;
    for (auto _ : state) {
        std::vector<std::string_view> found;
        for (const std::string& value : values) {
            if (value.find(searched) != std::string::npos)
                found.push_back(value);
        }
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SubstringScanBaseline)->Unit(benchmark::kMicrosecond);

MOVRIK_COMPARE(BM_LibraryReadWrite, BM_LibraryDurableBaseline, 3);
MOVRIK_COMPARE(BM_LibraryReadWriteInMemory, BM_LibraryDurableBaselineInMemory, 3);
MOVRIK_COMPARE(BM_SearchAllFields, BM_SubstringScanBaseline, 2);

} // namespace
