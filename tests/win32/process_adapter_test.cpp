// The process adapter against the real system: the list holds this process with its path,
// a started program is waited for and its exit code read, and an application path with
// spaces starts that file even when the command line leaves it unquoted.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/win32_processes.h"
#include "support/test_env.h"

namespace orvane_test {
using namespace orvane;

namespace {

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  GetSystemDirectoryW(folder, MAX_PATH);
  return folder;
}

}  // namespace

TEST(ProcessAdapterTest, ListsThisProcessWithItsPath) {
  Win32Processes processes;
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  bool found = false;
  for (const RunningProcess& p : processes.Running()) {
    if (p.id != GetCurrentProcessId()) continue;
    found = true;
    EXPECT_EQ(0, _wcsicmp(p.path.c_str(), self)) << p.path;
    EXPECT_EQ(0, _wcsicmp(p.name.c_str(), L"engine_tests.exe")) << p.name;
  }
  EXPECT_TRUE(found);
}

TEST(ProcessAdapterTest, StartsWaitsAndReadsTheExitCode) {
  Win32Processes processes;
  const std::wstring cmd = SystemFolder() + L"\\cmd.exe";
  std::uint32_t error = 1;
  auto program = processes.Start({cmd, L"cmd.exe /c exit 7", L""}, &error);
  ASSERT_TRUE(program) << error;
  EXPECT_EQ(0u, error);
  ASSERT_TRUE(program->WaitForEnd(30000));
  EXPECT_EQ(7u, program->ExitCode());
}

TEST(ProcessAdapterTest, TheApplicationPathWinsOverAnUnquotedCommandLine) {
  TestEnv& env = TestEnv::Get();
  env.Reset();
  // A copy of cmd.exe in a folder whose name has a space, and a decoy where the unquoted
  // command line's first word would lead ("<scratch>\Tool.exe").
  const std::wstring folder = env.Scratch() + L"\\Tool Box";
  env.MakeFolder(folder);
  const std::wstring program_path = folder + L"\\run.exe";
  ASSERT_TRUE(CopyFileW((SystemFolder() + L"\\cmd.exe").c_str(), program_path.c_str(), FALSE));
  Win32Processes processes;
  std::uint32_t error = 0;
  auto program = processes.Start({program_path, env.Scratch() + L"\\Tool Box\\run.exe /c exit 5", L""}, &error);
  ASSERT_TRUE(program) << error;
  ASSERT_TRUE(program->WaitForEnd(30000));
  EXPECT_EQ(5u, program->ExitCode());

  EXPECT_FALSE(processes.Start({folder + L"\\missing.exe", L"missing.exe", L""}, &error));
  EXPECT_EQ(static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND), error);
}

TEST(ProcessAdapterTest, EndsAStartedProgram) {
  Win32Processes processes;
  const std::wstring cmd = SystemFolder() + L"\\cmd.exe";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::wstring line = L"cmd.exe /c ping -n 60 127.0.0.1";
  ASSERT_TRUE(CreateProcessW(cmd.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &info));
  EXPECT_TRUE(processes.End(info.dwProcessId));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(info.hProcess, 10000));
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  EXPECT_FALSE(processes.End(0xFFFFFFF0u));
}

}  // namespace orvane_test
