#pragma once

#include <string>
#include <vector>

namespace movrik::bench {

// A benchmark measured against the plain work it cannot avoid; the ratio of their times
// per iteration is printed after the run and must not exceed goal. A goal of 0 prints the
// ratio for information only.
struct Comparison {
    std::string measured;
    std::string baseline;
    double goal;
};

inline constexpr double ForInformation = 0;

// Every comparison registered by the benchmark files, in registration order.
std::vector<Comparison>& comparisons();

// Registers a comparison; returns true so that it can initialise a static.
bool addComparison(std::string measured, std::string baseline, double goal);

} // namespace movrik::bench

#define MOVRIK_BENCH_CONCAT2(a, b) a##b
#define MOVRIK_BENCH_CONCAT(a, b) MOVRIK_BENCH_CONCAT2(a, b)
// MOVRIK_COMPARE(BM_LoadCardFile, BM_ReadLinesBaseline, 1.5)
#define MOVRIK_COMPARE(measured, baseline, goal)                                                   \
    [[maybe_unused]] static const bool MOVRIK_BENCH_CONCAT(movrikComparison, __LINE__) =           \
        ::movrik::bench::addComparison(#measured, #baseline, goal)
