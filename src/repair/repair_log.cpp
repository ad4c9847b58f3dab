#include "repair/repair_log.h"

#include "core/data_file.h"
#include "core/file_services.h"
#include "base/text.h"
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
    std::vector<std::wstring> f = SplitTerminated(line, kFieldDelimiter);
    if (f.size() < 4) continue;  // a damaged line names no entry for sure
    CRegistryItem item;
    item.RootKeyName = f[0];
    item.RootKey = RootKeyFromName(f[0]);
    item.ValueType = ValueTypeFromName(f[1]);
    item.SubKey = f[2];
    item.ValueName = ReplaceAll(f[3], L"ValueName=", L"");
    entries.push_back(std::move(item));
  }
}

void SaveRepairedEntries(FilePort& files, const CRegistryItemListEx& entries) {
  EnsureFolder(files, AppDataFolder(files));
  std::wstring text;
  for (const auto& item : entries) text += RepairLogLine(item);
  WriteDataFile(files, RepairLogPath(files), text);
}

}  // namespace orvane
