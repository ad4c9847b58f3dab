#pragma once
// Path helpers on top of the file port.
#include <string>

#include "platform/file_port.h"

namespace orvane {

std::wstring ExpandPath(FilePort& files, const std::wstring& text);
std::wstring ProgramFolder(FilePort& files);   // folder of the program file, no trailing backslash
std::wstring AppDataFolder(FilePort& files);   // %APPDATA%\Orvane
std::wstring FileNameOf(const std::wstring& path);
std::wstring FolderOf(const std::wstring& path);  // text before the last backslash, "" without one
bool PathExists(FilePort& files, const std::wstring& path);
std::wstring AddTrailingBackslash(const std::wstring& path);
// True when the path, or a folder on its way, is a link, or the file is shared by other names
// (hard links): what a program writes there by name (SQLite, say) would land elsewhere.
// False when nothing is there.
bool LeadsElsewhere(FilePort& files, const std::wstring& path);

}  // namespace orvane
