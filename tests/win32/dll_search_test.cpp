// Code comes only from the system folder: a library planted beside a program is loaded by
// name under the system's default search, and not once the search is restricted as every
// Orvane program restricts it. Run in a probe process, as the restriction lasts a lifetime.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace orvane_test {
namespace {

std::wstring BinFolder() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  return path.substr(0, path.find_last_of(L'\\'));
}

// The probe's exit code, or -1 when it did not run to its end within 30 seconds.
long RunProbe(const std::wstring& mode) {
  const std::wstring program = BinFolder() + L"\\dll_search_probe.exe";
  std::wstring line = L"\"" + program + L"\" " + mode;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Started in its own folder: the working folder is searched by default as well.
  if (!CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, BinFolder().c_str(), &startup,
                      &process))
    return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  else TerminateProcess(process.hProcess, 9);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<long>(code);
}

TEST(DllSearch, APlantedLibraryIsLoadedOnlyWithoutTheRestriction) {
  ASSERT_NE(GetFileAttributesW((BinFolder() + L"\\orvane_dll_probe.dll").c_str()), INVALID_FILE_ATTRIBUTES)
      << "orvane_dll_probe.dll beside the tests";
  // The fixture itself: the default search finds the library beside the program.
  EXPECT_EQ(RunProbe(L"open"), 1);
  EXPECT_EQ(RunProbe(L"restricted"), 0);
}

}  // namespace
}  // namespace orvane_test
