// The repair progress window over a repair of 30,000 junk files, on the real windows and
// adapters under Wine (driven in this process, as the window tests do): how soon a posted
// click on Abort stops the repair (goal 0.5 s), the interface thread's longest stall while the
// repair runs (goal 100 ms), and whether the item label moves. A second run repairs the rest
// to the end, for the stall over a whole run and its completion. Windows only.
#include <windows.h>

#include <cstdio>
#include <atomic>
#include <set>
#include <string>

#include "bench_util.h"
#include "scan/error.h"
#include "support/window_driver.h"
#include "thread_watch.h"
#include "ui/windows/main_window.h"
#include "ui_stall_probe.h"

using namespace orvane;
using namespace orvane_bench;

namespace {

constexpr int kFiles = 30000, kFolders = 300;
constexpr DWORD kAbortAfterMs = 2000;
constexpr double kAbortGoalSeconds = 0.5, kStallGoalMs = 100, kLabelGoal = 3;
constexpr int kAfterCompletionMs = 300;  // the summary opened and painted

std::wstring Folder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"orvane_repair_window_bench";
}
std::wstring FileOf(int i) {
  return Folder() + L"\\d" + std::to_wstring(i % kFolders) + L"\\junk" + std::to_wstring(i) + L".tmp";
}

// Small folders: under Wine a create in a folder of thousands of files costs milliseconds.
void MakeFiles() {
  CreateDirectoryW(Folder().c_str(), nullptr);
  for (int d = 0; d < kFolders; ++d) CreateDirectoryW((Folder() + L"\\d" + std::to_wstring(d)).c_str(), nullptr);
  const char content[64] = "junk";
  for (int i = 0; i < kFiles; ++i) {
    HANDLE file = CreateFileW(FileOf(i).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, content, sizeof(content), &written, nullptr);
    CloseHandle(file);
  }
}

// What one run through the windows measured.
struct Run {
  double abort_seconds = -1;  // click posted to the repair's threads ended; -1: not aborted
  double closed_seconds = 0;  // click posted (or the threads' end) to the window gone
  double longest_stall_ms = 0;
  std::size_t probes = 0;
  std::size_t labels = 0;  // different item texts seen
  int handled = 0;
  bool completed = false;  // ended by itself, with its completion handled
};

double SecondsBetween(long long from, long long to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to - from) / static_cast<double>(frequency.QuadPart);
}
long long Counter() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Opens the results window over the scan list, presses Repair and runs the thread's messages
// until the repair window has gone; posts a click on Abort after `abort_after_ms` (0: never).
// The probe measures while the repair runs: it stops before the click (once every probe is
// handled) or, in a run that ends by itself, once the completion has opened the summary and
// the summary has painted (kAfterCompletionMs). Destroying a window costs Wine on a display
// without a window manager about 2 s (it waits for the window to be withdrawn), so the
// window's closing is printed apart, for information.
Run RepairThroughTheWindows(CScanDialog& window, DWORD abort_after_ms) {
  Run run;
  CScanResultsDialog& results = window.Results();
  results.Open(window.hwnd(), nullptr);
  ThreadWatch watch;
  UiStallProbe probe;
  watch.Mark();  // the probe's own thread is not one of the repair's
  probe.Start(abort_after_ms ? &watch.Ended() : nullptr);
  watch.Mark();
  const ULONGLONG start = GetTickCount64();
  orvane_test::Click(GetDlgItem(results.hwnd(), results_ids::kRepair));
  watch.Started();
  CRepairErrorsDialog& repair = window.RepairProgress();
  HWND label = GetDlgItem(repair.hwnd(), repair_ids::kItem);
  std::set<std::wstring> labels;
  enum class Abort { Waiting, Draining, Posted } abort = Abort::Waiting;
  long long posted = 0;
  while (repair.IsOpen()) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageW(repair.hwnd(), &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    if (repair.IsOpen()) labels.insert(orvane_test::TextOf(label));
    if (abort_after_ms && abort == Abort::Waiting && GetTickCount64() - start >= abort_after_ms) {
      abort = Abort::Draining;
      probe.Stop();
    }
    if (abort == Abort::Draining && probe.Drained()) {
      abort = Abort::Posted;
      posted = Counter();
      PostMessageW(repair.hwnd(), WM_COMMAND, MAKEWPARAM(repair_ids::kAbort, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(repair.hwnd(), repair_ids::kAbort)));
    }
  }
  const long long closed = Counter();
  if (!abort_after_ms) orvane_test::Pump(nullptr, kAfterCompletionMs);
  probe.Stop();
  // Probes posted just before the threads' end are still in the queue.
  orvane_test::PumpUntil(nullptr, [&] { return probe.Drained(); }, 5000);
  const RepairOutcome& outcome = window.engine().Repair().Outcome();
  run.handled = outcome.handled;
  run.completed = !outcome.stopped;
  if (abort == Abort::Posted && watch.EndedAt() != 0) run.abort_seconds = SecondsBetween(posted, watch.EndedAt());
  run.closed_seconds = SecondsBetween(posted ? posted : watch.EndedAt(), closed);
  run.longest_stall_ms = probe.LongestMs();
  run.probes = probe.Handled();
  labels.erase(L"");
  run.labels = labels.size();
  // The summary follows; closing it closes the results too.
  if (window.Summary().IsOpen()) window.Summary().EndWith(IDOK);
  if (results.IsOpen()) results.EndWith(IDOK);
  return run;
}

void FillScanList(CScanDialog& window) {
  CErrorListEx& list = window.engine().ScanList();
  SectionCounters& counters = window.engine().Counters();
  list.Clear();
  counters.Reset();
  for (int i = 0; i < kFiles; ++i) {
    CError e;
    e.ErrorType = 0;
    e.Section = 15;
    e.FilePath = FileOf(i);
    e.ErrorTitle = L"Temporary file";
    e.Reason = L"Junk";
    list.Add(std::move(e));
    counters[15].Found.fetch_add(1);
  }
  window.engine().ScanKind = 1;
}

// A fresh main window over a scan list of the 30,000 files.
Run RunOnce(DWORD abort_after_ms) {
  MakeFiles();
  orvane_test::RecordingPrompts prompts;
  MainWindowOptions options;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  options.tray_icon = false;
  CScanDialog window(options);  // the windows' own pacing: no pauses for so many problems
  if (!window.Create()) return Run{};
  orvane_test::Pump(window.hwnd(), 200);
  FillScanList(window);
  return RepairThroughTheWindows(window, abort_after_ms);
}

}  // namespace

int main() {
  const Run aborted = RunOnce(kAbortAfterMs);
  std::printf("repair window, Abort posted %.1f s into %d problems: %d handled, window gone %.3f s after the click\n",
              kAbortAfterMs / 1000.0, kFiles, aborted.handled, aborted.closed_seconds);
  PrintMeasure("repair window abort (click posted to repair threads ended)",
               aborted.abort_seconds < 0 ? 1e9 : aborted.abort_seconds, kAbortGoalSeconds, "s");
  PrintMeasure("repair window longest stall until Abort", aborted.longest_stall_ms, kStallGoalMs, "ms");
  PrintMeasure("repair window item label, texts shown until Abort", static_cast<double>(aborted.labels), kLabelGoal,
               "texts", true);

  const Run whole = RunOnce(0);
  std::printf("repair window, whole run: %d problems, %zu probes handled, completion %s\n", whole.handled,
              whole.probes, whole.completed ? "handled" : "MISSING");
  PrintMeasure("repair window longest stall over a whole run", whole.longest_stall_ms, kStallGoalMs, "ms");
  PrintMeasure("repair window item label, texts shown over a whole run", static_cast<double>(whole.labels), kLabelGoal,
               "texts", true);
  return aborted.handled > 0 && whole.completed ? 0 : 1;
}
