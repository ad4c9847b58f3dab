#pragma once
// The main window's scan flow: starting a registry or cleaner scan, what follows it (the
// results, the no-errors note, the kept problems, "Last results"), refusing new work while a
// scan, repair or flow window is under way, and ending the program. The decisions that need
// no window are in ui/logic/scan_flow.h; this carries them out on the windows.
#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "ui/logic/scan_flow.h"
#include "ui/windows/main_window_controls.h"
#include "ui/windows/owned_windows.h"
#include "ui/windows/tray_icon.h"

namespace orvane {

class CMainWindowFlow {
 public:
  // What the flow asks of the main window.
  struct Hooks {
    std::function<int(const std::wstring& text)> prompt;  // a message over the main window
    std::function<void()> show_normal;                     // the main window restored, in front
    std::function<void()> problems_changed;                // the kept problems' count shown again
  };

  CMainWindowFlow(CPelluraEngine& engine, COwnedWindows& windows, CMainWindowControls& controls,
                  const CTrayIcon& tray, Hooks hooks)
      : engine_(engine), windows_(windows), controls_(controls), tray_(tray), hooks_(std::move(hooks)) {}
  CMainWindowFlow(const CMainWindowFlow&) = delete;
  CMainWindowFlow& operator=(const CMainWindowFlow&) = delete;

  // The main window, once created: the owner of the flow's windows.
  void SetWindow(HWND window) { window_ = window; }

  // A registry scan of the checked sections, or a cleaner scan of the cleaner window's last
  // confirmed choice, unless the flow refuses.
  void RunScan(bool cleaner_scan);
  // The cleaner window closed with OK: its choice is kept and scanned.
  void CleanerChosen();
  // The problems kept from the last scan, in the results window.
  void ShowLastResults();
  // Opens the window `command` opens over the main one, unless the flow refuses.
  void Open(int command, CFlowDialog::Closed closed);
  // The close button or the tray's exit: hides to the tray, refuses while work runs, or ends.
  void End(EndRequest request);
  // The browsers the cleaner covers, as the settings name them.
  void RefreshBrowserSelection();

  int ScansStarted() const { return scans_started_; }
  bool Ended() const { return ended_; }
  int ExitCode() const { return exit_code_; }

 private:
  FlowState State() const;
  bool Refused();
  void FinishScan();
  void ShowResults();
  void ShowLastScanDate();

  CPelluraEngine& engine_;
  COwnedWindows& windows_;
  CMainWindowControls& controls_;
  const CTrayIcon& tray_;
  Hooks hooks_;
  HWND window_ = nullptr;

  std::array<int, kSectionCount> cleaner_selection_{};
  int scans_started_ = 0;
  bool ended_ = false;
  int exit_code_ = 0;
};

}  // namespace orvane
