#pragma once
// The main window: the 13 registry section boxes, the last scan's result with its status
// picture, the navigation buttons, the tray icon and menu, and the receiver of every message
// the workers post, passed on to the window that shows that work.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "base/singleton.h"
#include "engine/engine.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/win32_ports.h"
#include "ui/controls/bitmap_dialog.h"
#include "ui/logic/problem_status.h"
#include "ui/windows/main_window_controls.h"
#include "ui/windows/main_window_flow.h"
#include "ui/windows/main_window_update.h"
#include "ui/windows/owned_windows.h"
#include "ui/windows/session_end_guard.h"
#include "ui/windows/tray_icon.h"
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

class CScanDialog : public CBitmapDialog, public CSingleton<CScanDialog> {
 public:
  explicit CScanDialog(MainWindowOptions options);
  ~CScanDialog() override;

  // Creates and shows the window; false when it could not be created.
  bool Create();
  // Runs the window's message loop until the program ends; returns the exit code.
  int RunModal();

  void RunScan(bool cleaner_scan) { flow_->RunScan(cleaner_scan); }
  void RefreshProblemCount();
  // The tray pop-up with "Launch at Windows Startup" checked from the setting.
  HMENU PrepareTrayMenu();

  CPelluraEngine& engine() { return *engine_; }
  // The windows of the scan and repair flow (each open or not).
  CScanProgressDialog& ScanProgress() { return windows_->ScanProgress(); }
  CScanResultsDialog& Results() { return windows_->Results(); }
  CRepairErrorsDialog& RepairProgress() { return windows_->RepairProgress(); }
  CResultStatus& Summary() { return windows_->Summary(); }
  // The tool windows (each open or not).
  CRestoreBackupsDialog& Restore() { return windows_->Restore(); }
  CManageStartupDialog& Startup() { return windows_->Startup(); }
  CSettingsDialog& Settings() { return windows_->Settings(); }
  CAdvancedScan& Cleaner() { return windows_->Cleaner(); }
  CDownloadDialog& Download() { return windows_->Download(); }
  // The support windows: sending the system log, the personal solution, the clean-scan note.
  CSendLogDialog& SendLog() { return windows_->SendLog(); }
  CCustomSolnDialog& CustomSolution() { return windows_->CustomSolution(); }
  CNoErrorDialog& NoErrors() { return windows_->NoErrors(); }
  CManageUninstallDialog& Uninstall() { return windows_->Uninstall(); }
  // Where the loop sends keys (Tab, Escape, Enter): the flow window on top, else this one.
  HWND KeyWindow() const;
  bool ScanShownHere() const { return windows_->ScanProgress().IsOpen(); }
  int ScansStarted() const { return flow_->ScansStarted(); }
  bool Ended() const { return flow_->Ended(); }
  StatusPicture status_picture() const { return status_picture_; }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  void OnCreate();
  void OnPaint(UINT msg, WPARAM wparam, LPARAM lparam);
  void OnCommand(int id);
  void OnTray(LPARAM mouse);
  // Opens the tool window `command` opens, unless the flow refuses.
  void OpenByCommand(int command);
  // What follows the closing of the window `command` opened; null: nothing.
  CFlowDialog::Closed AfterClosing(int command);
  void ShowNormal();
  int Prompt(const std::wstring& text, UINT flags = MB_OK, const wchar_t* caption = nullptr);
  bool IsConnected();

  MainWindowOptions options_;
  MessageBoxPrompts message_boxes_;
  Win32Ports ports_;
  WindowObserver observer_;  // every worker reports through it to this window
  std::unique_ptr<ScanPacing> own_pacing_;
  std::unique_ptr<RepairPacing> own_repair_pacing_;
  std::unique_ptr<CPelluraEngine> engine_;
  std::unique_ptr<COwnedWindows> windows_;
  std::unique_ptr<CMainWindowUpdate> update_;
  std::unique_ptr<CMainWindowFlow> flow_;
  std::unique_ptr<CSessionEndGuard> session_end_;
  int dpi_ = 96;

  CMainWindowControls controls_;
  ScopedIcon icon_big_, icon_small_;
  CTrayIcon tray_;

  bool first_paint_pending_ = false;
  StatusPicture status_picture_ = StatusPicture::Unchanged;
};

}  // namespace orvane
