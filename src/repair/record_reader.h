#pragma once
// Reading the program's record lines so that a field holding "::" cannot shift other fields
// into wrong places. Fields are recovered from the fixed markers ("ValueName=", "ValueData=",
// the type and root names, the decimal fields); a line that still allows more than one
// reading, or none, is refused, and its caller keeps it aside instead of acting on it.
#include <string>
#include <string_view>
#include <vector>

#include "core/registry_item.h"
#include "scan/error.h"

namespace orvane {

// A registry record of a backup index file (value or key).
struct RegistryRecord {
  std::int32_t kind = 0;  // 1 value, 2 key
  CRegistryItem item;     // RootKey from the root name; ValueData as recorded
};

// A file record of a backup index file (file or recycle bin).
struct FileRecord {
  std::int32_t kind = 0;  // 0 file, 3 recycle bin
  std::wstring target;
  std::wstring copy;      // "" when no copy was made
  std::wstring reason;
};

// `record` is one record without its ";;\r\n". Registry records: the first piece that begins
// with "ValueName=" ends the key; everything after the name's piece is the data (so data may
// hold "::", a value name may not). False when the record is not of that form.
bool ReadRegistryRecord(const std::wstring& record, RegistryRecord* out);
bool ReadFileRecord(const std::wstring& record, FileRecord* out);
// True when the record reads, as above, to exactly this kind and location (and, for a value,
// type and data), or to this kind, target and copy path: checks without building the fields.
bool RegistryRecordIs(std::wstring_view record, std::int32_t kind, const CRegistryItem& item);
bool FileRecordIs(std::wstring_view record, std::int32_t kind, const std::wstring& target, const std::wstring& copy);

// One line of the ignored-problems file (the one-line form of a problem, without its
// terminator). False, with the problem untouched, unless exactly one reading fits. KeepEntry
// is not carried by the line and is left as it was.
bool ReadProblemLine(const std::wstring& line, CError* out);
// The problem's line (ToLine) when the ignored-problems file gives it back as this problem:
// one record, one reading, every field the line carries the same (root and type by name). "" when it would not (a text holds the
// terminator, or ends in ':' next to a delimiter): the writers leave such problems out.
std::wstring KeptProblemLine(const CError& problem);

// One line of the repair log ("root::type::key::ValueName=name::", without its terminator).
// Key and name may hold "::": the one piece from the fourth on that begins with "ValueName="
// divides them. False, with the item untouched, when no piece or more than one does.
bool ReadRepairLogLine(std::wstring_view line, CRegistryItem* out);
// True when the repair-log line (terminator included) reads back as the entry's location.
bool RepairLogLineReadsBack(const CRegistryItem& item, const std::wstring& line);

// A data file's records (the text up to each ";;\r\n"). `torn` is set when text follows the
// last terminator: a record that was cut off.
std::vector<std::wstring> SplitRecordsChecked(const std::wstring& text, bool* torn);

}  // namespace orvane
