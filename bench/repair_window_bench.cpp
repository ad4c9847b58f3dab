// The repair progress window over a repair of 30,000 junk files, on the real windows and
// adapters under Wine (driven in this process, as the window tests do): how soon a posted
// click on Abort stops the repair (goal 0.5 s), the interface thread's longest stall while the
// repair runs (goal 100 ms), and whether the item label moves. A second run repairs the rest
// to the end, for the stall over a whole run and its completion. Windows only.
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>

#include "bench_util.h"
#include "scan/error.h"
#include "support/window_driver.h"
#include "ui/windows/main_window.h"
#include "ui_stall_probe.h"

using namespace orvane;
using namespace orvane_bench;

namespace {

constexpr int kFiles = 30000, kFolders = 300;
constexpr DWORD kAbortAfterMs = 2000;
constexpr double kAbortGoalSeconds = 0.5, kStallGoalMs = 100, kLabelGoal = 3;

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
  double abort_seconds = -1;  // -1: not aborted
  double longest_stall_ms = 0;
  std::size_t probes = 0;
  std::size_t labels = 0;  // different item texts seen
  double seconds = 0;
  bool completed = false;  // ended by itself, with its completion handled
};

// Opens the results window over the scan list, presses Repair and runs the thread's messages
// until the repair window has gone; posts a click on Abort after `abort_after_ms` (0: never).
Run RepairThroughTheWindows(CScanDialog& window, DWORD abort_after_ms) {
  Run run;
  CScanResultsDialog& results = window.Results();
  results.Open(window.hwnd(), nullptr);
  UiStallProbe probe;
  probe.Start();
  const ULONGLONG start = GetTickCount64();
  orvane_test::Click(GetDlgItem(results.hwnd(), results_ids::kRepair));
  CRepairErrorsDialog& repair = window.RepairProgress();
  HWND label = GetDlgItem(repair.hwnd(), repair_ids::kItem);
  std::set<std::wstring> labels;
  LARGE_INTEGER frequency, posted{}, now;
  QueryPerformanceFrequency(&frequency);
  bool abort_posted = false;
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
    if (abort_after_ms && !abort_posted && GetTickCount64() - start >= abort_after_ms) {
      abort_posted = true;
      QueryPerformanceCounter(&posted);
      PostMessageW(repair.hwnd(), WM_COMMAND, MAKEWPARAM(repair_ids::kAbort, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(repair.hwnd(), repair_ids::kAbort)));
    }
  }
  QueryPerformanceCounter(&now);
  probe.Stop();
  run.seconds = static_cast<double>(GetTickCount64() - start) / 1000.0;
  if (abort_posted && window.engine().Repair().Outcome().stopped)
    run.abort_seconds = static_cast<double>(now.QuadPart - posted.QuadPart) / static_cast<double>(frequency.QuadPart);
  run.completed = !window.engine().Repair().Outcome().stopped;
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

}  // namespace

int main() {
  MakeFiles();
  orvane_test::RecordingPrompts prompts;
  MainWindowOptions options;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  options.tray_icon = false;
  CScanDialog window(options);  // the windows' own pacing: no pauses for so many problems
  if (!window.Create()) {
    std::printf("repair window: the main window could not be made\n");
    return 1;
  }
  orvane_test::Pump(window.hwnd(), 200);

  FillScanList(window);
  const Run aborted = RepairThroughTheWindows(window, kAbortAfterMs);
  std::printf("repair window, Abort at %.1f s into %d problems: %d handled\n", kAbortAfterMs / 1000.0, kFiles,
              window.engine().Repair().Outcome().handled);
  PrintMeasure("repair window abort (click posted to repair stopped)", aborted.abort_seconds < 0 ? 1e9 : aborted.abort_seconds,
               kAbortGoalSeconds, "s");
  PrintMeasure("repair window longest stall until Abort", aborted.longest_stall_ms, kStallGoalMs, "ms");
  PrintMeasure("repair window item label, texts shown until Abort", static_cast<double>(aborted.labels), kLabelGoal,
               "texts", true);

  // The same list again: the problems done are gone already, the rest is repaired to the end.
  FillScanList(window);
  const Run whole = RepairThroughTheWindows(window, 0);
  std::printf("repair window, whole run: %.1f s, %zu probes handled, completion %s\n", whole.seconds, whole.probes,
              whole.completed ? "handled" : "MISSING");
  PrintMeasure("repair window longest stall over a whole run", whole.longest_stall_ms, kStallGoalMs, "ms");
  PrintMeasure("repair window item label, texts shown over a whole run", static_cast<double>(whole.labels), kLabelGoal,
               "texts", true);
  return 0;
}
