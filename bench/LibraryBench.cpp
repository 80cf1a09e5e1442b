// The library file and the search, each against the plain work it cannot avoid: reading and
// writing a library of 10 000 nodes against reading the file and splitting it into lines;
// searching every field of 1000 persons against a substring scan over the same values.
#include "data/LibraryFile.h"
#include "data/PersonSearch.h"
#include "data/PersonStore.h"
#include "platform/TextFile.h"

#include "Comparisons.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace movrik;

constexpr int Groups = 100;
constexpr int EntriesPerGroup = 99;
constexpr int Persons = 1000;
constexpr std::string_view Searched = "12";

// A temporary folder holding a library of 10 000 nodes for the whole run: the root, 100
// groups and 99 card files in each.
struct LibraryWorkspace {
    std::filesystem::path folder;
    std::filesystem::path library;

    LibraryWorkspace() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "movrik-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        library = folder / "library.KVL";
        LibraryLines nodes{{0, "Library"}};
        for (int group = 1; group <= Groups; ++group) {
            const std::string name = "Group " + std::to_string(group);
            nodes.push_back({1, name});
            for (int entry = 1; entry <= EntriesPerGroup; ++entry)
                nodes.push_back({2, "Data\\" + name + "\\cards " + std::to_string(entry)});
        }
        std::ofstream(library, std::ios::binary) << libraryText(nodes);
    }
    ~LibraryWorkspace() { std::filesystem::remove_all(folder); }
};

LibraryWorkspace& workspace() {
    static LibraryWorkspace instance;
    return instance;
}

void BM_LibraryReadWrite(benchmark::State& state) {
    const std::filesystem::path written = workspace().folder / "written.KVL";
    for (auto _ : state) {
        const LibraryReading reading = readLibraryFile(workspace().library);
        writeLibraryFile(written, reading.nodes);
    }
    if (readTextFile(written) != readTextFile(workspace().library))
        state.SkipWithError("the written library differs from the read one");
}
BENCHMARK(BM_LibraryReadWrite)->Unit(benchmark::kMicrosecond);

void BM_LibraryLinesBaseline(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(workspace().library, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            lines.emplace_back(text, start, end - start);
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
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const SearchField field : AllFields)
            hits += searchPersons(store, field, Searched).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SearchAllFields)->Unit(benchmark::kMicrosecond);

void BM_SubstringScanBaseline(benchmark::State& state) {
    PersonStore store;
    fillStore(store);
    // The same values, field by field, in one plain list.
    std::vector<std::string> values;
    for (const SearchField field : AllFields) {
        for (int number = 1; number <= store.PersonCount(); ++number) {
            const TMovrik& person = store.person(number);
            switch (field) {
            case SearchField::Name:
                values.push_back(person.Name);
                break;
            case SearchField::Birthday:
                values.push_back(person.Birthday);
                break;
            case SearchField::Address:
                values.insert(values.end(), person.AddressLines.begin(), person.AddressLines.end());
                break;
            case SearchField::Phones:
                values.insert(values.end(), person.Phones.begin(), person.Phones.end());
                break;
            case SearchField::EMails:
                values.insert(values.end(), person.EMails.begin(), person.EMails.end());
                break;
            case SearchField::WebAddresses:
                values.insert(values.end(), person.WebAddresses.begin(), person.WebAddresses.end());
                break;
            }
        }
    }
    std::size_t hits = 0;
    for (auto _ : state) {
        std::vector<std::string> found;
        for (const std::string& value : values) {
            if (value.find(Searched) != std::string::npos)
                found.push_back(value);
        }
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SubstringScanBaseline)->Unit(benchmark::kMicrosecond);

MOVRIK_COMPARE(BM_LibraryReadWrite, BM_LibraryLinesBaseline, 3);
MOVRIK_COMPARE(BM_SearchAllFields, BM_SubstringScanBaseline, 2);

} // namespace
