#pragma once
// The program's data files: UTF-16LE text without a byte-order mark.
#include <string>

#include "platform/file_port.h"

namespace orvane {

// False when the file is missing or unreadable.
bool ReadDataFile(FilePort& files, const std::wstring& path, std::wstring* text);
Status WriteDataFile(FilePort& files, const std::wstring& path, const std::wstring& text);
// Creates the folder and any missing parents.
void EnsureFolder(FilePort& files, const std::wstring& path);

}  // namespace orvane
