// Stands in for the system's access-list tool in the installer test (Wine's one changes
// nothing): appends the command line it was started with, one UTF-8 line, to
// C:\acl-calls.txt, and ends with 0, or with 5 while C:\acl-fail exists.
#include <windows.h>

#include <string>

int wmain() {
  const wchar_t* line = GetCommandLineW();
  const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
  std::string text(size > 0 ? static_cast<std::size_t>(size - 1) : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, line, -1, &text[0], size, nullptr, nullptr);
  text += "\r\n";
  HANDLE file = CreateFileW(L"C:\\acl-calls.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return GetFileAttributesW(L"C:\\acl-fail") == INVALID_FILE_ATTRIBUTES ? 0 : 5;
}
