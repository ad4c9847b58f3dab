// tellomir.exe: started by Orvane.exe once an update has put the new program file in place.
// It asks the running program to end, waits for it (30 seconds unless "--time-limit SECONDS"
// says otherwise) and starts the new Orvane.exe from its own folder. No window, no console;
// the exit status says what happened (see RelaunchStatus).
#include <windows.h>

#include <string>

#include "core/launch_plan.h"
#include "platform/win32/dll_search.h"
#include "platform/win32/win32_system.h"
#include "ui/logic/main_window_layout.h"
#include "update/relaunch.h"

namespace {

class Win32Relaunch : public orvane::RelaunchSystem {
 public:
  Win32Relaunch() {
    orvane::Win32System system;
    std::wstring user = system.UserName();
    if (user.size() > 80) user.resize(80);
    mutex_name_ = orvane::InstanceMutexName(system.Version(), user);
  }

  bool AskRunningToEnd() override {
    HWND window = FindWindowW(orvane::kMainWindowClass, orvane::kMainWindowTitle);
    if (!window) return false;
    // The tray menu's "Exit": ends the program even when closing only hides it to the tray.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(orvane::main_ids::kTrayExit, 0), 0);
    return true;
  }

  bool InstanceRunning() override {
    // Modify access too: releasing a mutex taken with SYNCHRONIZE alone fails, and the new
    // program would then find it held by this process.
    HANDLE mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, mutex_name_.c_str());
    // Only a mutex that does not exist means no instance; one this process may not open
    // (another account's rights) is taken as held.
    if (!mutex) return GetLastError() != ERROR_FILE_NOT_FOUND;
    // Taking it (free, or abandoned by an ended owner) means no instance holds it; it is
    // handed back at once so that the new program can take it.
    const DWORD wait = WaitForSingleObject(mutex, 0);
    const bool taken = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    if (taken) ReleaseMutex(mutex);
    CloseHandle(mutex);
    return !taken;
  }

  bool FileExists(const std::wstring& path) override {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool Start(const std::wstring& program, const std::wstring& folder) override {
    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process))
      return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
  }

  std::uint64_t NowMilliseconds() override { return GetTickCount64(); }
  void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }

 private:
  std::wstring mutex_name_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
  orvane::RestrictDllSearchToSystem();  // before anything can load a library by name
  const orvane::RelaunchArguments parsed = orvane::ParseRelaunchArguments(arguments ? arguments : L"");
  if (!parsed.valid) return static_cast<int>(orvane::RelaunchStatus::Usage);

  wchar_t own_path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(nullptr, own_path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return static_cast<int>(orvane::RelaunchStatus::NotStarted);

  orvane::RelaunchOptions options;
  options.folder = orvane::ProgramFolderOf(own_path);
  options.time_limit_ms = parsed.time_limit_seconds * 1000;
  Win32Relaunch system;
  return static_cast<int>(orvane::Relaunch(system, options));
}
