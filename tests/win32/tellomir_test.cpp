// tellomir.exe as a process: it ends the running program, waits for it and starts the new
// Orvane.exe from its own folder; a program that does not end within the limit is left
// running and nothing is started.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/launch_plan.h"
#include "ui/logic/main_window_layout.h"

namespace orvane_test {
namespace {

std::wstring BinFolder() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  return path.substr(0, path.find_last_of(L'\\'));
}

struct Child {
  PROCESS_INFORMATION info{};
  bool Start(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder) {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    std::wstring line = L"\"" + program + L"\" " + arguments;
    return CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &info);
  }
  DWORD Wait(DWORD ms) { return WaitForSingleObject(info.hProcess, ms); }
  DWORD ExitCode() {
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    return code;
  }
  ~Child() {
    if (!info.hProcess) return;
    if (Wait(0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 9);
    Wait(5000);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
  }
};

// A folder as an update leaves it: tellomir.exe and the new Orvane.exe (the stand-in that
// records its start in started.txt).
class UpdatedFolder {
 public:
  UpdatedFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"tellomir-test-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
    ok_ = CopyFileW((BinFolder() + L"\\tellomir.exe").c_str(), Tellomir().c_str(), FALSE) &&
          CopyFileW((BinFolder() + L"\\fake-orvane.exe").c_str(), (path_ + L"\\Orvane.exe").c_str(), FALSE);
  }
  ~UpdatedFolder() {
    for (const wchar_t* name : {L"tellomir.exe", L"Orvane.exe", L"started.txt"}) DeleteFileW((path_ + L"\\" + name).c_str());
    RemoveDirectoryW(path_.c_str());
  }
  bool ok() const { return ok_; }
  const std::wstring& path() const { return path_; }
  std::wstring Tellomir() const { return path_ + L"\\tellomir.exe"; }
  // What the new program recorded, empty when it was not started.
  std::wstring Started() const {
    HANDLE file = CreateFileW((path_ + L"\\started.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return L"";
    wchar_t buffer[1024] = {};
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer - sizeof(wchar_t), &read, nullptr);
    CloseHandle(file);
    return buffer;
  }
  std::wstring WaitForStarted(int ms) const {
    for (int waited = 0; waited < ms; waited += 50) {
      const std::wstring text = Started();
      if (!text.empty()) return text;
      Sleep(50);
    }
    return L"";
  }

 private:
  std::wstring path_;
  bool ok_ = false;
};

bool WaitForMainWindow(DWORD pid, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    HWND hwnd = FindWindowW(orvane::kMainWindowClass, orvane::kMainWindowTitle);
    DWORD owner = 0;
    if (hwnd) GetWindowThreadProcessId(hwnd, &owner);
    if (hwnd && owner == pid) return true;
    Sleep(50);
  }
  return false;
}

}  // namespace

TEST(Tellomir, EndsTheRunningProgramThenStartsTheNewOne) {
  UpdatedFolder folder;
  ASSERT_TRUE(folder.ok()) << "tellomir.exe and fake-orvane.exe beside the tests";
  // The real program runs (closing only hides it to the tray by default).
  Child running;
  ASSERT_TRUE(running.Start(BinFolder() + L"\\Orvane.exe", L"", BinFolder()));
  ASSERT_TRUE(WaitForMainWindow(running.info.dwProcessId, 15000));

  Child tellomir;
  ASSERT_TRUE(tellomir.Start(folder.Tellomir(), L"", folder.path()));
  ASSERT_EQ(tellomir.Wait(30000), WAIT_OBJECT_0);
  EXPECT_EQ(tellomir.ExitCode(), 0u);
  EXPECT_EQ(running.Wait(0), WAIT_OBJECT_0) << "the running program has ended";
  // The new program found no other instance and runs in its own folder.
  EXPECT_EQ(folder.WaitForStarted(10000), L"first\n" + folder.path());
}

TEST(Tellomir, ProgramThatDoesNotEndIsLeftAloneAndNothingStarts) {
  UpdatedFolder folder;
  ASSERT_TRUE(folder.ok());
  Child stubborn;
  ASSERT_TRUE(stubborn.Start(BinFolder() + L"\\fake-orvane.exe", L"--stubborn", BinFolder()));
  ASSERT_TRUE(WaitForMainWindow(stubborn.info.dwProcessId, 15000));

  Child tellomir;
  const ULONGLONG begin = GetTickCount64();
  ASSERT_TRUE(tellomir.Start(folder.Tellomir(), L"--time-limit 2", folder.path()));
  ASSERT_EQ(tellomir.Wait(20000), WAIT_OBJECT_0);
  EXPECT_EQ(tellomir.ExitCode(), 1u);
  EXPECT_GE(GetTickCount64() - begin, 1900u) << "it waited for the time limit";
  EXPECT_EQ(stubborn.Wait(0), static_cast<DWORD>(WAIT_TIMEOUT)) << "left running, not killed";
  Sleep(300);
  EXPECT_EQ(folder.Started(), L"") << "no second instance was started";
}

TEST(Tellomir, UnknownArgumentsDoNothing) {
  UpdatedFolder folder;
  ASSERT_TRUE(folder.ok());
  Child tellomir;
  ASSERT_TRUE(tellomir.Start(folder.Tellomir(), L"-scan", folder.path()));
  ASSERT_EQ(tellomir.Wait(10000), WAIT_OBJECT_0);
  EXPECT_EQ(tellomir.ExitCode(), 2u);
  Sleep(300);
  EXPECT_EQ(folder.Started(), L"");
}

}  // namespace orvane_test
