#include "platform/win32/win32_shell.h"

#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>

namespace orvane {

std::wstring Win32Shell::SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return L"";
  return path;
}

// Shortcut resolution and the recycle-bin listing come with the junk scans.
bool Win32Shell::ResolveShortcut(const std::wstring&, std::wstring*) { return false; }
void Win32Shell::ListRecycleBin(const std::function<void(const RecycledItem&)>&) {}

bool Win32Shell::QueryRecycleBin(std::uint64_t* items, std::uint64_t* bytes) {
  SHQUERYRBINFO info{};
  info.cbSize = sizeof(info);
  if (FAILED(SHQueryRecycleBinW(nullptr, &info))) return false;
  *items = static_cast<std::uint64_t>(info.i64NumItems);
  *bytes = static_cast<std::uint64_t>(info.i64Size);
  return true;
}

bool Win32Shell::EmptyRecycleBin() {
  const DWORD quiet = SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND;  // 7
  HRESULT hr = SHEmptyRecycleBinW(nullptr, nullptr, quiet);
  // An empty bin is not a failure.
  return SUCCEEDED(hr) || hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) || hr == E_UNEXPECTED;
}

}  // namespace orvane
