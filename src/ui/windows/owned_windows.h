#pragma once
// The windows the main window opens over itself, in one table: which class, how it comes up,
// and whether it counts as the window open over the main one (keys go to it, and a request to
// start something else brings it forward instead).
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "ui/windows/cleaner_window.h"
#include "ui/windows/custom_solution_window.h"
#include "ui/windows/download_window.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/no_error_window.h"
#include "ui/windows/repair_progress_window.h"
#include "ui/windows/repair_summary_window.h"
#include "ui/windows/restore_window.h"
#include "ui/windows/scan_progress_window.h"
#include "ui/windows/scan_results_window.h"
#include "ui/windows/send_log_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/startup_window.h"
#include "ui/windows/uninstall_window.h"
#include "ui/windows/user_prompts.h"
#include "ui/windows/window_observer.h"

namespace orvane {

enum class WindowOpens : std::uint8_t {
  ByFlow,    // a step of the scan, repair or update flow opens it
  ByButton,  // its button in the main window, once the flow allows
  ByTray,    // its tray command, which shows the main window first
};

struct OwnedWindow {
  CFlowDialog* window;
  WindowOpens opens;
  int command;     // the button or tray command that opens it; 0: none
  bool over_main;  // counts as the window open over the main one
  // Opens it over `owner` (ByButton and ByTray only).
  std::function<bool(HWND owner, CFlowDialog::Closed closed)> open;
};

class COwnedWindows {
 public:
  // `prompts`: where the windows' messages go; null: message boxes.
  // The workers the windows start report to `observer`, which posts to the main window.
  COwnedWindows(CPelluraEngine& engine, WindowObserver& observer, UserPrompts* prompts);
  COwnedWindows(const COwnedWindows&) = delete;
  COwnedWindows& operator=(const COwnedWindows&) = delete;

  // The windows of the scan and repair flow.
  CScanProgressDialog& ScanProgress() { return *scan_progress_; }
  CScanResultsDialog& Results() { return *results_; }
  CRepairErrorsDialog& RepairProgress() { return *repair_progress_; }
  CResultStatus& Summary() { return *summary_; }
  // The tool windows.
  CRestoreBackupsDialog& Restore() { return *restore_; }
  CManageStartupDialog& Startup() { return *startup_; }
  CSettingsDialog& Settings() { return *settings_; }
  CAdvancedScan& Cleaner() { return *cleaner_; }
  CDownloadDialog& Download() { return *download_; }
  CManageUninstallDialog& Uninstall() { return *uninstall_; }
  // The support windows: sending the system log, the personal solution, the clean-scan note.
  CSendLogDialog& SendLog() { return *send_log_; }
  CCustomSolnDialog& CustomSolution() { return *custom_solution_; }
  CNoErrorDialog& NoErrors() { return *no_errors_; }

  // The first open window over the main one, in the table's order; null: none.
  HWND TopOpen() const;
  // The window `command` opens; null: none.
  const OwnedWindow* OpenedBy(int command) const;
  // Passes a message a worker posted to the open window that shows that work; those for the
  // main window itself go to `to_main`. A message no open window shows is dropped, and a text
  // it carries freed. False: not a worker message.
  bool DeliverWorkerMessage(UINT msg, WPARAM wparam, LPARAM lparam, const std::function<void(UINT)>& to_main);

 private:
  // Declared in the order they are made: results uses the repair and summary windows, and
  // members go in reverse order.
  WindowObserver& observer_;  // the state the progress messages stand for
  std::unique_ptr<CScanProgressDialog> scan_progress_;
  std::unique_ptr<CRepairErrorsDialog> repair_progress_;
  std::unique_ptr<CResultStatus> summary_;
  std::unique_ptr<CScanResultsDialog> results_;
  std::unique_ptr<CRestoreBackupsDialog> restore_;
  std::unique_ptr<CManageStartupDialog> startup_;
  std::unique_ptr<CSettingsDialog> settings_;
  std::unique_ptr<CAdvancedScan> cleaner_;
  std::unique_ptr<CDownloadDialog> download_;
  std::unique_ptr<CSendLogDialog> send_log_;
  std::unique_ptr<CCustomSolnDialog> custom_solution_;
  std::unique_ptr<CNoErrorDialog> no_errors_;
  std::unique_ptr<CManageUninstallDialog> uninstall_;
  std::vector<OwnedWindow> table_;
};

}  // namespace orvane
