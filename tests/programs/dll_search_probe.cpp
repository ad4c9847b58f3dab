// The DLL search as a program sees it: "restricted" restricts it as every Orvane program does
// first thing, "open" leaves the system's default. Then it loads the system's xmllite.dll by
// its full path and "orvane_dll_probe.dll" (which lies beside this program) by name.
// Exit code: 0 the probe was not loaded, 1 it was, 2 usage, 3 xmllite.dll did not come from
// the system folder, 4 the restriction failed.
#include <windows.h>

#include <string>

#include "platform/win32/dll_search.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const std::wstring mode = argv[1];
  if (mode == L"restricted") {
    if (!orvane::RestrictDllSearchToSystem()) return 4;
  } else if (mode != L"open") {
    return 2;
  }
  HMODULE xml = orvane::LoadSystemLibrary(L"xmllite.dll");
  wchar_t loaded[MAX_PATH] = {}, system[MAX_PATH] = {};
  const UINT system_length = GetSystemDirectoryW(system, MAX_PATH);
  if (!xml || !GetModuleFileNameW(xml, loaded, MAX_PATH) ||
      CompareStringOrdinal(loaded, static_cast<int>(system_length), system, static_cast<int>(system_length), TRUE) !=
          CSTR_EQUAL)
    return 3;
  return LoadLibraryW(L"orvane_dll_probe.dll") ? 1 : 0;
}
