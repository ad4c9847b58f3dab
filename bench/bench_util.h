#pragma once
// Timing helpers for the benchmarks: best of several runs, ratios printed in one format.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace orvane_bench {

// Best wall-clock time of `runs` calls, in seconds.
double BestOf(int runs, const std::function<void()>& work);

// Prints "name: ratio 1.12 (goal <= 1.25; work 0.53 s, baseline 0.47 s) ok|OVER".
void PrintRatio(const std::string& name, double work_seconds, double baseline_seconds, double goal);
// Prints "name: ratio 3.10 (information: why; work 0.53 s, baseline 0.17 s)", for a ratio that
// has no goal in this build.
void PrintInformationRatio(const std::string& name, double work_seconds, double baseline_seconds,
                           const std::string& why);
// Prints "name: 0.120 s (goal <= 0.500 s) ok|OVER", or with another unit ("ms", "changes")
// and, when `at_least`, a lower bound as goal.
void PrintMeasure(const std::string& name, double value, double goal, const std::string& unit, bool at_least = false);
// Prints "name: 37.2 MB (goal <= 64 MB) ok|OVER".
void PrintMegabytes(const std::string& name, double megabytes, double goal);

// Peak resident memory of this process so far, in bytes (0 when unknown).
std::size_t PeakResidentBytes();

}  // namespace orvane_bench
