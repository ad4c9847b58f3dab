#include "repair/repair_log.h"

#include "core/data_file.h"
#include "core/file_services.h"
#include "base/text.h"
#include "repair/record_reader.h"
#include "scan/error_line.h"

namespace orvane {

const wchar_t kRepairLogName[] = L"log.dat";

std::wstring RepairLogPath(FilePort& files) { return AppDataFolder(files) + L"\\" + kRepairLogName; }

std::wstring RepairLogLine(const CRegistryItem& item) {
  return item.RootKeyName + kFieldDelimiter + ValueTypeName(item.ValueType) + kFieldDelimiter +
         item.SubKey + kFieldDelimiter + L"ValueName=" + item.ValueName + kFieldDelimiter +
         kRecordDelimiter;
}

void LoadRepairedEntries(FilePort& files, CRegistryItemListEx& entries) {
  EnsureFolder(files, AppDataFolder(files));
  entries.clear();
  std::wstring text;
  if (!ReadDataFile(files, RepairLogPath(files), &text)) return;
  for (const std::wstring& line : SplitRecords(text)) {
    CRegistryItem item;
    // A damaged line, or one that allows two readings, names no entry for sure.
    if (ReadRepairLogLine(line, &item)) entries.push_back(std::move(item));
  }
}

bool SaveRepairedEntries(FilePort& files, const CRegistryItemListEx& entries) {
  EnsureFolder(files, AppDataFolder(files));
  std::wstring text;
  for (const auto& item : entries) {
    // An entry whose line would read back as another one is not kept.
    std::wstring line = RepairLogLine(item);
    if (RepairLogLineReadsBack(item, line)) text += line;
  }
  return WriteDataFile(files, RepairLogPath(files), text) == kOk;
}

}  // namespace orvane
