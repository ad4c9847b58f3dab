#pragma once
// Where the program's code comes from. It runs elevated from a folder of its own, but its
// working folder, %PATH% and the folder of a file it is asked about are the user's: a DLL
// planted there must never be loaded. Every program calls RestrictDllSearchToSystem first
// thing, and system libraries are loaded by their full path in the system folder.
#include <windows.h>

namespace orvane {

// From now on LoadLibrary without a full path (and every DLL those libraries pull in later)
// looks only in the system folder. SetDefaultDllDirectories is looked up at run time, as
// Windows 7 has it only with KB2533623; without it the working folder is at least taken out
// of the search and false is returned.
bool RestrictDllSearchToSystem();

// Loads a system library ("xmllite.dll") from the system folder by its full path; null when
// it is not there.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace orvane
