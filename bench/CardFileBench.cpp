// Loading and saving a card file of 1000 persons, each against the plain file work it
// cannot avoid: reading the file and splitting it into lines, and writing its bytes.
#include "data/PersonList.h"
#include "data/PersonStore.h"
#include "data/Transfer.h"
#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"
#include "platform/PathResolver.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace movrik;

constexpr int Persons = 1000;

// A clean card file asks nothing; a question would mean the benchmark measures the wrong
// thing.
class NoDialogs : public Dialogs {
public:
    Answer askYesNo(const std::string&, const std::string&) override { return fail(); }
    Answer askYesNoCancel(const std::string&, const std::string&) override { return fail(); }
    void showMessage(const std::string&, const std::string&) override { fail(); }
    std::optional<std::string> inputText(const std::string&, const std::string&,
                                         const std::string&) override {
        fail();
        return std::nullopt;
    }
    std::optional<std::string> openFileName(const FileDialogSetup&) override {
        fail();
        return std::nullopt;
    }
    std::optional<std::string> saveFileName(const FileDialogSetup&) override {
        fail();
        return std::nullopt;
    }

private:
    static Answer fail() {
        std::cerr << "unexpected dialog during the benchmark\n";
        std::abort();
    }
};

class FolderResolver : public PathResolver {
public:
    explicit FolderResolver(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path resolve(std::string_view path) const override { return folder_ / path; }

private:
    std::filesystem::path folder_;
};

// A temporary folder holding the generated card file for the whole run.
struct Workspace {
    std::filesystem::path folder;
    std::string cardText;

    Workspace() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "movrik-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        for (int i = 1; i <= Persons; ++i) {
            const std::string n = std::to_string(i);
            cardText += "[Person " + n + " Surname]\r\n";
            cardText += "Address=\"" + n + " Long Street, Flat " + n + "\"\r\n";
            cardText += "Address=\"Some Town, 12345\"\r\n";
            cardText += "Phone=\"+7 812 555-" + n + "\"\r\n";
            cardText += "Phone=\"+7 921 555-" + n + "\"\r\n";
            cardText += "EMail=\"person" + n + "@example.org\"\r\n";
            cardText += "EMail=\"p" + n + "@mail.example.com\"\r\n";
            cardText += "HTTP=\"http://www.example.org/~person" + n + "\"\r\n";
            cardText += "Picture=\"PHOTOS\\person" + n + ".jpg\"\r\n";
            cardText += "Picture=\"PHOTOS\\person" + n + "-2.jpg\"\r\n";
            cardText += "Birthday=\"19" + std::to_string(10 + i % 90) + "0101\"\r\n";
        }
        std::ofstream(folder / "cards.KVE", std::ios::binary) << cardText;
    }
    ~Workspace() { std::filesystem::remove_all(folder); }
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

    void load(const std::string& file) {
        store.empty();
        transfer.LoadList(file);
        transfer.setTransferFilePath(file);
        transfer.SelectAllPersons();
        transfer.ProcessSelectedPersons(LoadMode);
    }
};

void BM_LoadCardFile(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        program.load("cards.KVE");
        benchmark::DoNotOptimize(program.store.PersonCount());
    }
    if (program.store.PersonCount() != Persons)
        state.SkipWithError("not every person was loaded");
}
BENCHMARK(BM_LoadCardFile)->Unit(benchmark::kMicrosecond);

void BM_ReadLinesBaseline(benchmark::State& state) {
    const std::filesystem::path file = workspace().folder / "cards.KVE";
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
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
BENCHMARK(BM_ReadLinesBaseline)->Unit(benchmark::kMicrosecond);

void BM_SaveCardFile(benchmark::State& state) {
    Program program;
    program.load("cards.KVE");
    for (auto _ : state)
        program.transfer.SaveCardFile("saved.KVE");
    if (readTextFile(workspace().folder / "saved.KVE") != workspace().cardText)
        state.SkipWithError("the saved file differs from the loaded one");
}
BENCHMARK(BM_SaveCardFile)->Unit(benchmark::kMicrosecond);

void BM_WriteBytesBaseline(benchmark::State& state) {
    const std::filesystem::path file = workspace().folder / "written.KVE";
    const std::string& bytes = workspace().cardText;
    for (auto _ : state) {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}
BENCHMARK(BM_WriteBytesBaseline)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration, to print the comparisons at the end.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

bool printRatio(const ComparingReporter& reporter, const std::string& measured,
                const std::string& baseline) {
    const auto m = reporter.times.find(measured);
    const auto b = reporter.times.find(baseline);
    if (m == reporter.times.end() || b == reporter.times.end())
        return true;
    const double ratio = m->second / b->second;
    std::printf("%s / %s = %.2f (goal: at most 3)\n", measured.c_str(), baseline.c_str(), ratio);
    return ratio <= 3.0;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool loadOk = printRatio(reporter, "BM_LoadCardFile", "BM_ReadLinesBaseline");
    const bool saveOk = printRatio(reporter, "BM_SaveCardFile", "BM_WriteBytesBaseline");
    return loadOk && saveOk ? 0 : 1;
}
