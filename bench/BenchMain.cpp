// Runs the benchmarks with Google Benchmark's own reporters (so --benchmark_format and
// --benchmark_out work as usual) and then prints every registered comparison.
#include "Comparisons.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace movrik::bench {

std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> all;
    return all;
}

bool addComparison(std::string measured, std::string baseline, double goal) {
    comparisons().push_back({std::move(measured), std::move(baseline), goal});
    return true;
}

namespace {

// Passes everything on to the reporter the flags chose and keeps each benchmark's time
// per iteration for the comparisons.
class TimeKeepingReporter : public benchmark::BenchmarkReporter {
public:
    explicit TimeKeepingReporter(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override {
        shown_->SetOutputStream(&GetOutputStream());
        shown_->SetErrorStream(&GetErrorStream());
        return shown_->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        shown_->ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override { shown_->Finalize(); }

    std::map<std::string, double> times;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
};

// The comparisons go to standard output beside the console table, and to standard error
// when standard output carries JSON or CSV for a program to read.
bool consoleFormat(int argc, char** argv) {
    constexpr const char* Flag = "--benchmark_format=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], Flag, std::strlen(Flag)) == 0)
            return std::strcmp(argv[i] + std::strlen(Flag), "console") == 0;
    }
    return true;
}

// Freed memory stays with the process. Otherwise a benchmark that frees everything it made
// (most baselines) hands its pages back to the system after each iteration and pays to
// have them mapped again in the next, while one that keeps a store does not: on a virtual
// machine that cost alone can make a baseline several times slower from run to run.
void keepFreedMemory() {
    constexpr int Large = 1 << 30;
    mallopt(M_TRIM_THRESHOLD, Large);
    mallopt(M_MMAP_THRESHOLD, Large);
}

} // namespace

} // namespace movrik::bench

int main(int argc, char** argv) {
    using namespace movrik::bench;
    keepFreedMemory();
    const bool console = consoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    TimeKeepingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::FILE* out = console ? stdout : stderr;
    bool allMet = true;
    for (const Comparison& comparison : comparisons()) {
        const auto measured = reporter.times.find(comparison.measured);
        const auto baseline = reporter.times.find(comparison.baseline);
        if (measured == reporter.times.end() || baseline == reporter.times.end())
            continue; // filtered out, or failed with a message of its own
        const double ratio = measured->second / baseline->second;
        std::fprintf(out, "%s / %s = %.2f", comparison.measured.c_str(),
                     comparison.baseline.c_str(), ratio);
        if (comparison.goal == ForInformation) {
            std::fprintf(out, " (for information)\n");
            continue;
        }
        const bool met = ratio <= comparison.goal;
        std::fprintf(out, " (goal: at most %.1f)%s\n", comparison.goal, met ? "" : " MISSED");
        allMet = allMet && met;
    }
    return allMet ? 0 : 1;
}
