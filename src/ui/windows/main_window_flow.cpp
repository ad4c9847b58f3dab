/*
 * Carries out the scan flow on the windows, using the window-free verdicts from CheckFlowRequest,
 * DecideAfterScan and DecideEnd. Refused is the gate before opening a window, scanning or showing
 * last results. RunScan opens the scan progress window with FinishScan as its close callback.
 * FinishScan shows the results, the no-errors note or a stopped status, and closing the results
 * calls problems_changed. The shared state is engine_.ScanKind, which RunScan and ShowLastResults
 * set and FinishScan reads.
 */
#include "ui/windows/main_window_flow.h"

#include <algorithm>

#include "ui/logic/main_window_layout.h"
#include "ui/logic/scan_kind.h"

namespace orvane {

FlowState CMainWindowFlow::State() const {
  // The state has three parts: whether any flow window is open, whether a scan is running, and
  // whether a repair is running.
  return FlowState{windows_.TopOpen() != nullptr, engine_.Scan().IsRunning(), engine_.Repair().IsRunning()};
}

// A true result means the caller stops. Each refusing verdict either tells the user why or brings
// the open window to the front.
bool CMainWindowFlow::Refused() {
  switch (CheckFlowRequest(State())) {
    case FlowVerdict::Start:
      return false;
    case FlowVerdict::RefuseScanRunning:
      hooks_.prompt(L"Scan in progress. Please wait.");
      return true;
    case FlowVerdict::RefuseRepairRunning:
      hooks_.prompt(L"Repair in progress. Please wait.");
      return true;
    case FlowVerdict::ShowOpenWindow:
      hooks_.show_normal();
      if (HWND top = windows_.TopOpen()) SetForegroundWindow(top);
      return true;
  }
  // Reached only for a verdict outside the enum, which also counts as a refusal.
  return true;
}

void CMainWindowFlow::Open(int command, CFlowDialog::Closed closed) {
  const OwnedWindow* w = windows_.OpenedBy(command);
  // A command that opens no window returns before Refused, so the user sees no message.
  if (!w || Refused()) return;
  w->open(window_, std::move(closed));
}

void CMainWindowFlow::RefreshBrowserSelection() {
  engine_.SetBrowserSelection(engine_.Settings().BrowserSelection());
}

void CMainWindowFlow::ShowLastScanDate() {
  controls_.SetLastScanDate(engine_.LastScanDate());
  InvalidateRect(window_, nullptr, TRUE);
}

void CMainWindowFlow::RunScan(bool cleaner_scan) {
  if (Refused()) return;
  // A cleaner scan uses the last confirmed choice stored here, not the cleaner window's current
  // state.
  const SectionFlags flags =
      cleaner_scan ? CleanerScanFlags(cleaner_selection_) : RegistryScanFlags(controls_.CheckedSections());
  // With nothing selected, the user is prompted, the date is refreshed, and scans_started_ does
  // not change.
  if (!AnySection(flags)) {
    hooks_.prompt(L"Please make a selection first!");
    ShowLastScanDate();
    return;
  }
  // 1 marks a cleaner scan and 0 a registry scan; FinishScan checks for 0.
  engine_.ScanKind = cleaner_scan ? 1 : 0;
  if (cleaner_scan) RefreshBrowserSelection();
  // Counted only after both the refusal check and the selection check pass.
  ++scans_started_;
  controls_.SetScanStatus(L"");
  windows_.ScanProgress().Open(window_, flags, [this](int) { FinishScan(); });
}

void CMainWindowFlow::CleanerChosen() {
  const CleanerSelection& chosen = windows_.Cleaner().Selection();
  // Copied so that later cleaner scans reuse this choice after the cleaner window has closed.
  std::copy(chosen.begin(), chosen.end(), cleaner_selection_.begin());
  RefreshBrowserSelection();
  RunScan(true);
}

void CMainWindowFlow::FinishScan() {
  const std::int64_t found = engine_.Counters().TotalFound();
  switch (DecideAfterScan(windows_.ScanProgress().Completed(), found)) {
    case AfterScan::ShowResults:
      ShowResults();
      break;
    case AfterScan::ClearKeptProblems:
      engine_.Ignored().Clear();
      // A whole registry scan found nothing: a problem it does not cover may still bother
      // the user, who can send the system log from here.
      if (engine_.ScanKind == 0)
        windows_.NoErrors().Open(window_, [this](int result) {
          // OK opens the send-log window through Open, so the refusal rules still apply.
          if (result == IDOK) Open(main_ids::kTraySendLog, nullptr);
        });
      break;
    case AfterScan::KeepAsIs:
      // Stopped before it found anything: what earlier scans kept stays kept.
      controls_.SetScanStatus(L"The scan was stopped before it found any problem.");
      break;
  }
  // Runs after every outcome of the scan.
  ShowLastScanDate();
}

void CMainWindowFlow::ShowResults() {
  windows_.Results().Open(window_, [this](int) {
    hooks_.problems_changed();
    controls_.SetLastScanDate(engine_.LastScanDate());
  });
}

void CMainWindowFlow::ShowLastResults() {
  if (Refused()) return;
  // The kept problems are loaded before the count is read; a count of zero or less returns without
  // showing anything.
  engine_.Ignored().Load();
  if (engine_.Counters().TotalFound() <= 0) return;
  // The summary lists the rows of the kind the ignored problems belong to, whatever scan ran last.
  engine_.ScanKind = static_cast<std::uint8_t>(ScanKindOfProblems(engine_.ScanList()));
  ShowResults();
}

void CMainWindowFlow::End(EndRequest request) {
  const bool tray_mode = engine_.Settings().IsSwitchOn(kSwitchTrayOnClose);
  // Scanning counts while the engine runs or while its window is still open.
  const bool scanning = engine_.Scan().IsRunning() || windows_.ScanProgress().IsOpen();
  const bool repairing = engine_.Repair().IsRunning() || windows_.RepairProgress().IsOpen();
  // Hiding to the tray needs both the setting and a tray icon that is actually shown.
  switch (DecideEnd(request, tray_mode && tray_.Shown(), scanning, repairing, engine_.Update().IsUpdating())) {
    case EndVerdict::HideToTray:
      ShowWindow(window_, SW_HIDE);
      return;
    case EndVerdict::RefuseScanRunning:
      hooks_.prompt(L"Please wait for the scan to complete.");
      return;
    case EndVerdict::RefuseRepairRunning:
      hooks_.prompt(L"Please wait for the repair to complete.");
      return;
    case EndVerdict::RefuseUpdateRunning:
      hooks_.prompt(L"Please wait for the update to complete.");
      return;
    case EndVerdict::EndProgram:
      break;
  }
  // Every way out of the results keeps the problems not yet repaired for the next start.
  if (windows_.Results().IsOpen()) windows_.Results().CloseWithoutRepair();
  if (windows_.Summary().IsOpen()) windows_.Summary().EndWith(IDOK);
  // Set before the window is destroyed; callers read them through Ended and ExitCode, and 1 also
  // goes out with the quit message.
  ended_ = true;
  exit_code_ = 1;
  DestroyWindow(window_);
  PostQuitMessage(exit_code_);
}

}  // namespace orvane
