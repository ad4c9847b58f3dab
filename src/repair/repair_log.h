#pragma once
// "log.dat": the registry entries a repair recorded instead of deleting, so that later scans
// do not report them again. One line per entry: root::type::key::ValueName=name::;;\r\n
#include <string>

#include "core/registry_item.h"
#include "platform/file_port.h"

namespace orvane {

extern const wchar_t kRepairLogName[];  // "log.dat"

std::wstring RepairLogPath(FilePort& files);
// Replaces entries by the log's content; a line that cannot be read for sure is skipped.
// An entry whose line would not read back as its location is not saved.
void LoadRepairedEntries(FilePort& files, CRegistryItemListEx& entries);
// False when the log could not be written.
bool SaveRepairedEntries(FilePort& files, const CRegistryItemListEx& entries);
std::wstring RepairLogLine(const CRegistryItem& item);

}  // namespace orvane
