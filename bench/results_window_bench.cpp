// The interface thread's longest stall (goal 100 ms) while the results window opens over
// 100,000 and 263,000 problems, is closed without repairing (which keeps them all in the
// ignored-problems file), and writes the report of 100,000 problems: on the real windows and
// adapters under Wine, driven in this process as the window tests do. A probe posts a message
// every 10 ms; the stall is the longest any of them waited to be handled. A results window
// of 10 problems is opened and closed first: what Wine itself costs to show and withdraw a
// window (about 2 s to withdraw one on a display without a window manager), which the
// closing figures are measured beyond. Windows only.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "bench_util.h"
#include "repair/ignored_problems_file.h"
#include "scan/error.h"
#include "support/window_driver.h"
#include "ui/windows/main_window.h"
#include "ui_stall_probe.h"

using namespace orvane;
using namespace orvane_bench;

namespace {

constexpr double kStallGoalMs = 100;
constexpr int kWaitMs = 600000;

// Problems of three sections, with paths as long as a profile's cache files.
void FillScanList(CScanDialog& window, int count) {
  CErrorListEx& list = window.engine().ScanList();
  SectionCounters& counters = window.engine().Counters();
  list.Clear();
  counters.Reset();
  const int sections[] = {13, 14, 15};
  for (int i = 0; i < count; ++i) {
    CError e;
    e.ErrorType = 0;
    e.Section = sections[i % 3];
    e.FilePath = L"C:\\users\\bench\\AppData\\Local\\Cache\\Data\\d" + std::to_wstring(i % 300) + L"\\f_" +
                 std::to_wstring(i) + L".tmp";
    e.ErrorTitle = L"Temporary file";
    e.Reason = L"Junk";
    counters[e.Section].Found.fetch_add(1);
    list.Add(std::move(e));
  }
  for (int s = 0; s < kSectionCount; ++s) counters[s].Covered.store(true);
  window.engine().ScanKind = 1;
}

// Runs `act` on the interface thread with the probe posting, then the messages until `done`;
// returns the longest stall in milliseconds (-1 when `done` never came).
double StallOf(const std::function<void()>& act, const std::function<bool()>& done) {
  UiStallProbe probe;
  probe.Start();
  Sleep(20);  // the first probes are queued before the work begins
  act();
  const bool ended = orvane_test::PumpUntil(nullptr, done, kWaitMs);
  orvane_test::Pump(nullptr, 100);  // what the end posted
  probe.Stop();
  orvane_test::PumpUntil(nullptr, [&] { return probe.Drained(); }, 5000);
  return ended ? probe.LongestMs() : -1;
}

struct Stalls {
  double open_ms = 0, close_ms = 0, report_ms = 0;
  double close_seconds = 0;
  bool kept_all = false;
  std::wstring report_message;
};

// A fresh main window; the results window opens over `count` problems, writes the report when
// asked, and is closed with its close box.
Stalls RunOnce(int count, bool report) {
  Stalls stalls;
  orvane_test::RecordingPrompts prompts;
  MainWindowOptions options;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  options.tray_icon = false;
  CScanDialog window(options);
  if (!window.Create()) return stalls;
  orvane_test::Pump(window.hwnd(), 200);
  FillScanList(window, count);
  CScanResultsDialog& results = window.Results();
  bool closed = false;
  stalls.open_ms = StallOf([&] { results.Open(window.hwnd(), [&](int) { closed = true; }); },
                           [&] { return results.IsOpen(); });
  if (report) {
    const std::size_t shown = prompts.shown.size();
    stalls.report_ms = StallOf(
        [&] { orvane_test::Click(GetDlgItem(results.hwnd(), results_ids::kReport)); },
        [&] { return prompts.shown.size() > shown; });
    if (prompts.shown.size() > shown) stalls.report_message = prompts.shown.back();
  }
  const ULONGLONG start = GetTickCount64();
  stalls.close_ms = StallOf([&] { PostMessageW(results.hwnd(), WM_CLOSE, 0, 0); }, [&] { return closed; });
  stalls.close_seconds = (GetTickCount64() - start) / 1000.0;
  stalls.kept_all = window.engine().ScanList().Count() == 0 && IgnoredErrorsCount(*window.engine().ports().registry) == count;
  return stalls;
}

}  // namespace

int main() {
  const Stalls small = RunOnce(10, false);
  std::printf("results window of 10 problems (Wine's own cost): open stall %.0f ms, close stall %.0f ms\n",
              small.open_ms, small.close_ms);
  bool all_kept = small.kept_all;
  for (int count : {100000, 263000}) {
    const Stalls s = RunOnce(count, count == 100000);
    const std::string n = std::to_string(count);
    std::printf("results window of %d problems: closed in %.1f s, all kept: %s\n", count, s.close_seconds,
                s.kept_all ? "yes" : "NO");
    PrintMeasure("results window of " + n + " problems, longest stall opening", s.open_ms, kStallGoalMs, "ms");
    if (count == 100000) {
      std::printf("report of %d problems said: %ls\n", count, s.report_message.substr(0, 160).c_str());
      PrintMeasure("report of " + n + " problems, longest stall", s.report_ms, kStallGoalMs, "ms");
    }
    // Withdrawing any window costs Wine without a window manager about 2 s on this thread;
    // the goal is for what the close adds to that.
    std::printf("results window of %d problems, longest stall closing: %.0f ms (Wine's own cost %.0f ms)\n", count,
                s.close_ms, small.close_ms);
    PrintMeasure("results window of " + n + " problems, stall closing beyond Wine's own cost",
                 s.close_ms - small.close_ms, kStallGoalMs, "ms");
    all_kept = all_kept && s.kept_all;
  }
  return all_kept ? 0 : 1;
}
