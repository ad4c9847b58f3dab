// Orvane.exe: one instance per user; the only argument understood is "-scan".
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <string>

#include "core/launch_plan.h"
#include "platform/win32/dll_search.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/win32_system.h"
#include "ui/logic/main_window_layout.h"
#include "ui/windows/main_window.h"

namespace {

void RelaunchElevated(const std::wstring& parameters) {
  wchar_t program[MAX_PATH + 1] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  ShellExecuteW(nullptr, L"runas", program, parameters.c_str(), L"", SW_SHOWNORMAL);
}

void ActivateRunningInstance() {
  HWND other = FindWindowW(nullptr, orvane::kMainWindowTitle);
  if (!other) return;
  ShowWindow(other, SW_SHOW);
  if (IsIconic(other)) ShowWindow(other, SW_RESTORE);
  SetForegroundWindow(other);
}

// Returns the process exit code; the instance mutex stays open until the process ends.
int InitInstance(HINSTANCE instance, const std::wstring& command_line) {
  orvane::Win32System system;
  std::wstring user = system.UserName();
  if (user.size() > 80) user.resize(80);
  const orvane::OsVersion version = system.Version();
  orvane::ScopedKernelHandle mutex(CreateMutexW(nullptr, TRUE, orvane::InstanceMutexName(version, user).c_str()));
  const bool other_running = !mutex || WaitForSingleObject(mutex.get(), 0) != WAIT_OBJECT_0;
  // Handed over to the process: closing it on the way out would let a second start take over
  // while this one is still ending. The system closes it when the process ends.
  mutex.release();
  const bool needs_elevation_check = version.nt_family && version.major >= 6;
  const bool elevated = needs_elevation_check ? system.IsElevated() : true;

  orvane::LaunchPlan plan = orvane::PlanLaunch(command_line, version, other_running, elevated);
  switch (plan.action) {
    case orvane::LaunchAction::ActivateRunning:
      if (plan.relaunch_elevated) RelaunchElevated(L"");
      ActivateRunningInstance();
      return 0;
    case orvane::LaunchAction::RelaunchElevatedAndEnd:
      RelaunchElevated(plan.relaunch_parameters);
      return 0;
    case orvane::LaunchAction::Run:
      break;
  }

  orvane::ScopedOle ole;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                      ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                      ICC_PROGRESS_CLASS | ICC_HOTKEY_CLASS |
                                                      ICC_ANIMATE_CLASS};
  InitCommonControlsEx(&controls);
  orvane::ScopedCom com;
  orvane::MainWindowOptions options;
  options.start_scan = plan.scan_on_start;
  orvane::CScanDialog window(options);
  if (!window.Create()) return 1;
  return window.RunModal();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int) {
  orvane::RestrictDllSearchToSystem();  // before anything can load a library by name
  return InitInstance(instance, orvane::ProgramArguments(GetCommandLineW(), command_line ? command_line : L""));
}
