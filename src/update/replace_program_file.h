#pragma once
// Puts a new program in place of the running one: the running file is renamed to
// "<name>.bak" (a running program file can be renamed), the new file is moved to
// "Orvane.exe" in the same folder, and the backup is removed where it can be. When the new
// file cannot be moved into place, the old file goes back under its own name.
#include <string>

#include "platform/file_port.h"

namespace orvane {

inline constexpr wchar_t kInstalledProgramName[] = L"Orvane.exe";

// Where the verified download is written before the swap: "Orvane.exe.new" in the program's
// folder, so the file is made with that folder's access list and the swap is a rename on
// one volume. "" for a path without a folder.
std::wstring NewProgramPath(const std::wstring& program_path);

bool ReplaceProgramFile(FilePort& files, const std::wstring& program_path, const std::wstring& downloaded_path);

// A rename that copies across volumes (then flushes the copy and deletes the source); it never
// replaces a file that is there.
Status MoveAcrossVolumes(FilePort& files, const std::wstring& from, const std::wstring& to);

}  // namespace orvane
