// A stand-in uninstaller for the tests: writes the command line it was started with to
// "probe-ran.txt" beside itself and the file name of the process that started it to
// "probe-parent.txt" (both UTF-16LE), then ends with exit code 42.
#include <windows.h>
#include <tlhelp32.h>

#include <string>

namespace {

void WriteBeside(const std::wstring& name, const std::wstring& text) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  path.erase(path.rfind(L'\\') + 1);
  path += name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
}

// The file name of the parent process, "" when it is gone or cannot be listed.
std::wstring ParentName() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return L"";
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  DWORD parent = 0;
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  std::wstring name;
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more && parent != 0; more = Process32NextW(snapshot, &entry))
    if (entry.th32ProcessID == parent) name = entry.szExeFile;
  CloseHandle(snapshot);
  return name;
}

}  // namespace

int wmain() {
  // The parent first: the test reads the command line's file as the sign that both are there.
  WriteBeside(L"probe-parent.txt", ParentName());
  WriteBeside(L"probe-ran.txt", GetCommandLineW());
  return 42;
}
