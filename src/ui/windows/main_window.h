#pragma once
// The main window: the 13 registry section boxes, the last scan's result with its status
// picture, the navigation buttons, the tray icon and menu, and the receiver of every message
// the workers post, passed on to the window that shows that work.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/singleton.h"
#include "engine/engine.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/win32_ports.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/bitmap_dialog.h"
#include "ui/controls/check_box.h"
#include "ui/controls/color_static.h"
#include "ui/controls/picture_box.h"
#include "ui/logic/problem_status.h"
#include "ui/logic/scan_flow.h"
#include "ui/windows/cleaner_window.h"
#include "ui/windows/download_window.h"
#include "ui/windows/custom_solution_window.h"
#include "ui/windows/no_error_window.h"
#include "ui/windows/repair_progress_window.h"
#include "ui/windows/repair_summary_window.h"
#include "ui/windows/restore_window.h"
#include "ui/windows/scan_progress_window.h"
#include "ui/windows/scan_results_window.h"
#include "ui/windows/startup_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/send_log_window.h"
#include "ui/windows/uninstall_window.h"
#include "ui/windows/user_prompts.h"
#include "ui/windows/window_observer.h"

namespace orvane {

struct MainWindowOptions {
  bool start_scan = false;                 // started with "-scan"
  ScanPacing* pacing = nullptr;            // null: the windows' pauses between sections
  RepairPacing* repair_pacing = nullptr;   // null: the windows' pauses between problems
  UserPrompts* prompts = nullptr;          // null: message boxes
  std::function<bool()> connected;         // null: InternetGetConnectedState
  bool tray_icon = true;
  // Tests put the update on in-memory or test-keyed ports and a scratch program file; null or
  // empty: the Win32 adapters and the running program.
  HttpPort* http = nullptr;
  ProcessPort* processes = nullptr;
  SignaturePort* signatures = nullptr;
  VersionPort* versions = nullptr;  // the scratch program's version, which an update must exceed
  std::wstring updated_program;
};

constexpr UINT WM_TRAY_NOTIFY = WM_USER + 56;  // 1080
constexpr UINT kTrayIconId = 227;

class CScanDialog : public CBitmapDialog, public CSingleton<CScanDialog> {
 public:
  explicit CScanDialog(MainWindowOptions options);
  ~CScanDialog() override;

  // Creates and shows the window; false when it could not be created.
  bool Create();
  // Runs the window's message loop until the program ends; returns the exit code.
  int RunModal();

  void RunScan(bool cleaner_scan);
  void RefreshProblemCount();
  // The tray pop-up with "Launch at Windows Startup" checked from the setting.
  HMENU PrepareTrayMenu();

  CPelluraEngine& engine() { return *engine_; }
  // The windows of the scan and repair flow (each open or not).
  CScanProgressDialog& ScanProgress() { return *scan_progress_; }
  CScanResultsDialog& Results() { return *results_; }
  CRepairErrorsDialog& RepairProgress() { return *repair_progress_; }
  CResultStatus& Summary() { return *summary_; }
  // The tool windows (each open or not).
  CRestoreBackupsDialog& Restore() { return *restore_; }
  CManageStartupDialog& Startup() { return *startup_; }
  CSettingsDialog& Settings() { return *settings_; }
  CAdvancedScan& Cleaner() { return *cleaner_; }
  CDownloadDialog& Download() { return *download_; }
  // The support windows: sending the system log, the personal solution, the clean-scan note.
  CSendLogDialog& SendLog() { return *send_log_; }
  CCustomSolnDialog& CustomSolution() { return *custom_solution_; }
  CNoErrorDialog& NoErrors() { return *no_errors_; }
  CManageUninstallDialog& Uninstall() { return *uninstall_; }
  bool ScanShownHere() const { return scan_progress_->IsOpen(); }
  int ScansStarted() const { return scans_started_; }
  bool Ended() const { return ended_; }
  StatusPicture status_picture() const { return status_picture_; }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  void BuildControls();
  void OnCommand(int id);
  void OnTray(LPARAM mouse);
  bool OnWorkerMessage(UINT msg, WPARAM wparam, LPARAM lparam);
  void FinishScan();
  void ShowResults();
  void ShowLastResults();
  void OpenSendLog();
  void OpenCustomSolution();
  // The window open over this one (a tool window, or the flow's section, summary, repair,
  // results, progress window); null: none open.
  HWND TopFlowWindow() const;
  void RequestUpdateCheck();
  void StartUpdateCheck();
  void OpenSettings();
  void OpenCleaner();
  void OnUpdateMessage(UINT msg);
  void End(EndRequest request);
  void ShowNormal();
  void RefreshBrowserSelection();
  void SetScanStatus(const std::wstring& text);
  int Prompt(const std::wstring& text, UINT flags = MB_OK, const wchar_t* caption = nullptr);
  bool IsConnected();
  FlowState Flow() const;
  bool RefusedByFlow();
  RECT Place(const PixelRect& r) const;

  MainWindowOptions options_;
  MessageBoxPrompts message_boxes_;
  Win32Ports ports_;
  WindowObserver observer_;  // every worker reports through it to this window
  std::unique_ptr<ScanPacing> own_pacing_;
  std::unique_ptr<RepairPacing> own_repair_pacing_;
  std::unique_ptr<CPelluraEngine> engine_;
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
  int dpi_ = 96;

  std::vector<std::unique_ptr<CBitmapButtonEx>> buttons_;
  std::array<CCheckBox, kSectionCount> boxes_;
  std::array<CXColorStatic, kSectionCount> section_labels_;
  CXColorStatic title_, last_scan_date_, problem_count_, version_, update_status_, scan_status_;
  CPictureBoxEx status_picture_box_;
  HWND tooltip_ = nullptr;
  ScopedFont tooltip_font_;  // measured and drawn with the same font at every scale
  ScopedBitmap check_strip_;
  ScopedIcon icon_big_, icon_small_;
  ScopedMenu tray_menu_;
  bool tray_added_ = false;

  bool first_paint_pending_ = false;
  std::array<int, kSectionCount> cleaner_selection_{};
  bool report_update_result_ = false;
  int scans_started_ = 0;
  StatusPicture status_picture_ = StatusPicture::Unchanged;
  bool ended_ = false;
  int exit_code_ = 0;
};

}  // namespace orvane
