// Orvane.exe as a process: one instance per user; a second start activates the first.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/launch_plan.h"
#include "platform/win32/win32_system.h"
#include "ui/logic/main_window_layout.h"

namespace orvane_test {
namespace {

// Takes this test program's own full path, cuts it after the last backslash and appends
// Orvane.exe, so C:\build\tests.exe gives C:\build\Orvane.exe.
std::wstring ProductPath() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  return path.substr(0, path.find_last_of(L'\\')) + L"\\Orvane.exe";
}

// Owns the handles CreateProcessW fills in; the destructor ends a still-running child with code 9
// before closing both handles, so a failed assertion leaves no instance behind.
struct Process {
  PROCESS_INFORMATION info{};
  bool Start(const std::wstring& command_line) {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    // The product path is quoted so a folder with spaces stays one argument, and the line is a
    // mutable string because CreateProcessW may write into it.
    std::wstring line = L"\"" + ProductPath() + L"\" " + command_line;
    return CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &info);
  }
  DWORD Wait(DWORD ms) { return WaitForSingleObject(info.hProcess, ms); }
  DWORD ExitCode() {
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    return code;
  }
  ~Process() {
    if (info.hProcess) {
      if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 9);
      CloseHandle(info.hProcess);
      CloseHandle(info.hThread);
    }
  }
};

// Polls every 50 ms and accepts a window with the main title only when it belongs to pid, so
// another process's window is never taken; after ms (15000 gives 300 polls) it returns nullptr.
HWND WaitForMainWindow(DWORD pid, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    HWND hwnd = FindWindowW(nullptr, orvane::kMainWindowTitle);
    DWORD owner = 0;
    if (hwnd) GetWindowThreadProcessId(hwnd, &owner);
    if (hwnd && owner == pid) return hwnd;
    Sleep(50);
  }
  return nullptr;
}

}  // namespace

TEST(SingleInstance, SecondStartActivatesTheFirstAndEnds) {
  ASSERT_NE(GetFileAttributesW(ProductPath().c_str()), INVALID_FILE_ATTRIBUTES) << "Orvane.exe beside the tests";
  Process first;
  ASSERT_TRUE(first.Start(L""));
  HWND window = WaitForMainWindow(first.info.dwProcessId, 15000);
  ASSERT_NE(window, nullptr) << "the first instance shows a window titled Orvane";

  // Minimizing first means only the second start's activation can restore the window later.
  ShowWindow(window, SW_MINIMIZE);
  for (int i = 0; i < 40 && !IsIconic(window); ++i) Sleep(50);
  ASSERT_TRUE(IsIconic(window));

  Process second;
  ASSERT_TRUE(second.Start(L"-scan"));
  ASSERT_EQ(second.Wait(15000), WAIT_OBJECT_0) << "the second instance ends by itself";
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_EQ(first.Wait(0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the first keeps running";
  for (int i = 0; i < 40 && IsIconic(window); ++i) Sleep(50);
  EXPECT_FALSE(IsIconic(window)) << "the first window was restored";
  EXPECT_TRUE(IsWindowVisible(window));

  // Closing the window only hides it to the tray (the first-run default); the tray's Exit ends it.
  PostMessageW(window, WM_COMMAND, 32773, 0);
  EXPECT_EQ(first.Wait(15000), WAIT_OBJECT_0);
}

TEST(SingleInstance, MutexIsHeldPerUser) {
  orvane::Win32System system;
  std::wstring name = orvane::InstanceMutexName(system.Version(), system.UserName());
  HANDLE mine = CreateMutexW(nullptr, TRUE, name.c_str());
  ASSERT_NE(mine, nullptr);
  // A zero wait on a mutex this thread owns returns at once; a mutex that already existed is not
  // owned by the create call, and this wait checks for that.
  ASSERT_EQ(WaitForSingleObject(mine, 0), WAIT_OBJECT_0);

  Process product;
  ASSERT_TRUE(product.Start(L""));
  // With the mutex held here, the product finds "another instance" and ends without a window.
  EXPECT_EQ(product.Wait(15000), WAIT_OBJECT_0);
  ReleaseMutex(mine);
  CloseHandle(mine);

  // Another user's name makes another mutex: it is not taken.
  std::wstring other = orvane::InstanceMutexName(system.Version(), L"someone-else");
  HANDLE theirs = CreateMutexW(nullptr, TRUE, other.c_str());
  // CreateMutexW sets ERROR_ALREADY_EXISTS when the name is already open, so its absence shows
  // that no process holds the other user's mutex.
  EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(theirs);
}

}  // namespace orvane_test
