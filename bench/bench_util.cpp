/*
 * Benchmark helpers. BestOf times repeated runs of a callback with the steady clock. The Print
 * functions write one flushed line each, comparing a value or a ratio with a goal.
 * PeakResidentBytes reads the process's peak memory from the platform's own call.
 */
#include "bench_util.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace orvane_bench {

double BestOf(int runs, const std::function<void()>& work) {
  // Any first run is below 1e300; with runs of 0 or less this value is returned as is.
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    work();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (took.count() < best) best = took.count();
  }
  return best;
}

void PrintRatio(const std::string& name, double work, double baseline, double goal) {
  // A baseline of zero or less yields ratio 0, which then prints "ok".
  double ratio = baseline > 0 ? work / baseline : 0;
  std::printf("%s: ratio %.2f (goal <= %.2f; work %.3f s, baseline %.3f s) %s\n", name.c_str(), ratio,
              goal, work, baseline, ratio <= goal ? "ok" : "OVER");
  // The flush keeps each line in order with the caller's output even when stdout is buffered to a
  // pipe.
  std::fflush(stdout);
}

void PrintInformationRatio(const std::string& name, double work, double baseline, const std::string& why) {
  std::printf("%s: ratio %.2f (information: %s; work %.3f s, baseline %.3f s)\n", name.c_str(),
              baseline > 0 ? work / baseline : 0, why.c_str(), work, baseline);
  std::fflush(stdout);
}

void PrintMeasure(const std::string& name, double value, double goal, const std::string& unit, bool at_least) {
  // at_least flips the comparison; for example, 0.4 against goal 0.5 is ok as an upper bound but
  // UNDER as a lower one.
  const bool ok = at_least ? value >= goal : value <= goal;
  std::printf("%s: %.3f %s (goal %s %.3f %s) %s\n", name.c_str(), value, unit.c_str(), at_least ? ">=" : "<=", goal,
              unit.c_str(), ok ? "ok" : (at_least ? "UNDER" : "OVER"));
  std::fflush(stdout);
}

void PrintMegabytes(const std::string& name, double megabytes, double goal) {
  std::printf("%s: %.1f MB (goal <= %.0f MB) %s\n", name.c_str(), megabytes, goal,
              megabytes <= goal ? "ok" : "OVER");
  std::fflush(stdout);
}

std::size_t PeakResidentBytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  // 0 is returned when the call fails.
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
    return counters.PeakWorkingSetSize;
  return 0;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is taken as kilobytes, hence the factor 1024.
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
#endif
}

}  // namespace orvane_bench
