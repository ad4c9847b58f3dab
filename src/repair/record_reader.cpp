/*
 * Parses the program's "::"-delimited records (backup-index registry and file records,
 * ignored-problem lines and repair-log lines). It anchors on fixed markers and typed fields rather
 * than positions, so a key, path or data holding "::" is rejoined instead of shifting later
 * fields. Pieces splits a record into views without copying. The Parse helpers return views that
 * the Is functions compare and the Read functions copy into owned structs. KeptProblemLine and
 * RepairLogLineReadsBack confirm that a line reads back as what it should hold, and
 * SplitRecordsChecked flags a trailing partial record.
 */
#include "repair/record_reader.h"

#include <array>
#include <string_view>

#include "base/text.h"
#include "core/registry_value_text.h"
#include "scan/error_line.h"
#include "scan/sections.h"

namespace orvane {
namespace {

const wchar_t kValueNameMarker[] = L"ValueName=";
const wchar_t kValueDataMarker[] = L"ValueData=";
// Both markers are ten characters long, so substr(kMarkerLength) strips either one from the front
// of a piece.
constexpr std::size_t kMarkerLength = 10;  // both markers

// Takes an optional leading minus followed by one to ten digits. Example: "-42" passes, while "-",
// "" and an eleven-digit string fail.
bool IsDecimal(std::wstring_view text) {
  std::size_t i = !text.empty() && text[0] == L'-' ? 1 : 0;
  if (i >= text.size() || text.size() - i > 10) return false;
  for (; i < text.size(); ++i)
    if (text[i] < L'0' || text[i] > L'9') return false;
  return true;
}

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::wstring Join(const std::vector<std::wstring>& pieces, std::size_t first, std::size_t end) {
  std::wstring text;
  for (std::size_t i = first; i < end; ++i) {
    if (i > first) text += kFieldDelimiter;
    text += pieces[i];
  }
  return text;
}

// Checks only the last path component, which must read OrvaneBK, then at least one unsigned digit,
// then .ovk. Example: "OrvaneBK17.ovk" has length 14, so substr(8, 2) gives "17".
bool IsCopyName(std::wstring_view path) {
  std::size_t slash = path.find_last_of(L'\\');
  std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  if (!StartsWith(name, L"OrvaneBK") || name.size() < 12 || name.substr(name.size() - 4) != L".ovk") return false;
  std::wstring_view number = name.substr(8, name.size() - 12);
  return !number.empty() && IsDecimal(number) && number[0] != L'-';
}

// The pieces of a record that each end in "::", as views into it (text after the last "::"
// is no piece, as with SplitTerminated). Records are read back once per repaired problem, so
// the usual handful of pieces needs no allocation.
class Pieces {
 public:
  explicit Pieces(std::wstring_view text) {
    const std::wstring_view delimiter = kFieldDelimiter;
    std::size_t start = 0;
    // Only text followed by a delimiter becomes a piece, so "a::b::c" yields a and b, and c is
    // dropped.
    for (std::size_t at; (at = text.find(delimiter, start)) != std::wstring_view::npos; start = at + delimiter.size())
      Push(text.substr(start, at - start));
  }
  std::size_t size() const { return count_; }
  // The first 16 pieces sit in the fixed array and the rest in the vector, so index i past 15 maps
  // to more_[i-16].
  std::wstring_view operator[](std::size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
  // Pieces first..end-1 joined by "::": the text they span in the record.
  std::wstring_view Span(std::size_t first, std::size_t end) const {
    if (first >= end) return {};
    const wchar_t* from = (*this)[first].data();
    std::wstring_view last = (*this)[end - 1];
    // The pieces are views into one record, so the span runs from the first piece's start to the
    // last piece's end and includes the delimiters between them. Example: in "a::b::c::",
    // Span(0,2) is "a::b".
    return {from, static_cast<std::size_t>(last.data() + last.size() - from)};
  }

 private:
  static constexpr std::size_t kInline = 16;
  void Push(std::wstring_view piece) {
    if (count_ < kInline) inline_[count_] = piece;
    else more_.push_back(piece);
    ++count_;
  }
  std::array<std::wstring_view, kInline> inline_{};
  std::vector<std::wstring_view> more_;
  std::size_t count_ = 0;
};

// A registry record's fields as views into the record.
struct RegistryFields {
  std::int32_t kind = 0;
  std::wstring_view root_name, type_name, key, value_name, data;
};

bool ParseRegistryRecord(std::wstring_view record, RegistryFields* out) {
  Pieces p(record);
  const std::size_t n = p.size();
  // Requires kind "1" (value) or "2" (key), a known root name and type name, and at least six
  // pieces.
  if (n < 6 || (p[0] != L"1" && p[0] != L"2") || !IsRootKeyName(p[1]) || !IsValueTypeName(p[2])) return false;
  std::size_t name_at = 0;
  // The first ValueName= piece at index 4 or later that has a piece after it ends the key, so the
  // key spans at least piece 3 and may hold "::".
  for (std::size_t i = 4; i + 1 < n && name_at == 0; ++i)
    if (StartsWith(p[i], kValueNameMarker)) name_at = i;
  if (name_at == 0) return false;
  RegistryFields r;
  r.kind = p[0] == L"1" ? 1 : 2;
  r.root_name = p[1];
  r.type_name = p[2];
  r.key = p.Span(3, name_at);
  r.value_name = p[name_at].substr(kMarkerLength);
  // All pieces after the name form the data, so data may contain "::" while the name may not.
  r.data = p.Span(name_at + 1, n);
  // Only value records have their data checked against the type; key records accept any data text.
  if (r.kind == 1 && !IsValueDataText(ValueTypeFromName(r.type_name), r.data)) return false;
  *out = r;
  return true;
}

// A file record's fields as views into the record.
struct FileFields {
  std::int32_t kind = 0;
  std::wstring_view target, copy, reason;
};

bool ParseFileRecord(std::wstring_view record, FileFields* out) {
  Pieces p(record);
  if (p.size() < 4 || (p[0] != L"0" && p[0] != L"3")) return false;
  // A non-empty copy path must have the backup copy's name form; an empty one stands for no copy.
  if (!p[2].empty() && !IsCopyName(p[2])) return false;
  *out = FileFields{p[0] == L"0" ? 0 : 3, p[1], p[2], p.Span(3, p.size())};
  return true;
}

}  // namespace

bool ReadRegistryRecord(const std::wstring& record, RegistryRecord* out) {
  RegistryFields f;
  if (!ParseRegistryRecord(record, &f)) return false;
  RegistryRecord r;
  r.kind = f.kind;
  r.item.RootKeyName = f.root_name;
  r.item.RootKey = RootKeyFromName(f.root_name);
  r.item.ValueType = ValueTypeFromName(f.type_name);
  r.item.SubKey = f.key;
  r.item.ValueName = f.value_name;
  r.item.ValueData = f.data;
  *out = std::move(r);
  return true;
}

bool ReadFileRecord(const std::wstring& record, FileRecord* out) {
  FileFields f;
  if (!ParseFileRecord(record, &f)) return false;
  FileRecord r;
  r.kind = f.kind;
  r.target = f.target;
  r.copy = f.copy;
  r.reason = f.reason;
  *out = std::move(r);
  return true;
}

bool RegistryRecordIs(std::wstring_view record, std::int32_t kind, const CRegistryItem& item) {
  RegistryFields f;
  if (!ParseRegistryRecord(record, &f) || f.kind != kind) return false;
  // The root is compared both as resolved key and as name, so two names for the same root do not
  // match.
  bool same_key = RootKeyFromName(f.root_name) == item.RootKey && f.root_name == item.RootKeyName &&
                  f.key == item.SubKey;
  if (f.kind == 2) return same_key;
  return same_key && f.value_name == item.ValueName && ValueTypeFromName(f.type_name) == item.ValueType &&
         f.data == item.ValueData;
}

bool FileRecordIs(std::wstring_view record, std::int32_t kind, const std::wstring& target,
                  const std::wstring& copy) {
  FileFields f;
  return ParseFileRecord(record, &f) && f.kind == kind && f.target == target && f.copy == copy;
}

bool ReadProblemLine(const std::wstring& line, CError* out) {
  std::vector<std::wstring> p = SplitTerminated(line, kFieldDelimiter);
  const std::size_t n = p.size();
  // Needs at least 11 pieces, with decimal type, section and reserved fields at pieces 0, 1 and 7.
  if (n < 11 || !IsDecimal(p[0]) || !IsDecimal(p[1]) || !IsDecimal(p[7])) return false;
  if (!(p[5].empty() || IsRootKeyName(p[5])) || !IsValueTypeName(p[6])) return false;
  int section = ReadDecimal(p[1]);
  if (section < 0 || section >= kSectionCount) return false;
  std::size_t name_at = 0, data_at = 0, readings = 0;
  // Each ValueName= piece from index 9 on, paired with any later ValueData= piece, counts as one
  // reading. Example: a subkey piece beginning with ValueName= before the real name and data gives
  // two readings, and the line is refused.
  for (std::size_t i = 9; i < n; ++i) {
    if (!StartsWith(p[i], kValueNameMarker)) continue;
    for (std::size_t k = i + 1; k < n; ++k) {
      if (!StartsWith(p[k], kValueDataMarker)) continue;
      ++readings;
      name_at = i;
      data_at = k;
    }
  }
  if (readings != 1) return false;
  out->ErrorType = ReadDecimal(p[0]);
  out->Section = section;
  out->FilePath = p[2];
  out->Reason = p[3];
  out->ErrorTitle = p[4];
  out->Item.RootKeyName = p[5];
  out->Item.RootKey = RootKeyFromName(p[5]);
  out->Item.ValueType = ValueTypeFromName(p[6]);
  out->Item.Reserved = ReadDecimal(p[7]);
  // Pieces are rejoined with "::", so a subkey, name or data spanning several pieces comes back
  // whole.
  out->Item.SubKey = Join(p, 8, name_at);
  out->Item.ValueName = Join(p, name_at, data_at).substr(kMarkerLength);
  out->Item.ValueData = Join(p, data_at, n).substr(kMarkerLength);
  return true;
}

bool ReadRepairLogLine(std::wstring_view line, CRegistryItem* out) {
  Pieces p(line);
  std::size_t name_at = 0, markers = 0;
  // The search starts at piece 3, so root, type and at least one key piece come before the name.
  for (std::size_t i = 3; i < p.size(); ++i) {
    if (!StartsWith(p[i], kValueNameMarker)) continue;
    name_at = i;
    ++markers;
  }
  if (markers != 1) return false;
  CRegistryItem item;
  item.RootKeyName = p[0];
  item.RootKey = RootKeyFromName(p[0]);
  item.ValueType = ValueTypeFromName(p[1]);
  item.SubKey = p.Span(2, name_at);
  // Every piece after the marker belongs to the name, so the name may hold "::".
  item.ValueName = p.Span(name_at, p.size()).substr(kMarkerLength);
  *out = std::move(item);
  return true;
}

std::wstring KeptProblemLine(const CError& p) {
  std::wstring line = ToLine(p);
  // A line that is not exactly one record would split in the file, so it yields "".
  if (!IsSingleRecord(line)) return L"";
  CError read;
  // The terminator is cut off first because ReadProblemLine takes the line without it.
  if (!ReadProblemLine(line.substr(0, line.size() - std::wstring_view(kRecordDelimiter).size()), &read)) return L"";
  // The line carries the root and the type by name: roots follow their names, and types
  // without a name are stored as REG_SZ, as they always were.
  bool same = read.ErrorType == p.ErrorType && read.Section == p.Section && read.FilePath == p.FilePath &&
              read.Reason == p.Reason && read.ErrorTitle == p.ErrorTitle &&
              read.Item.RootKeyName == p.Item.RootKeyName &&
              ValueTypeName(read.Item.ValueType) == ValueTypeName(p.Item.ValueType) &&
              read.Item.Reserved == p.Item.Reserved && read.Item.SubKey == p.Item.SubKey &&
              read.Item.ValueName == p.Item.ValueName && read.Item.ValueData == p.Item.ValueData;
  return same ? line : L"";
}

bool RepairLogLineReadsBack(const CRegistryItem& item, const std::wstring& line) {
  CRegistryItem read;
  return IsSingleRecord(line) &&
         ReadRepairLogLine(std::wstring_view(line).substr(0, line.size() - std::wstring_view(kRecordDelimiter).size()), &read) &&
         read.SameLocation(item);
}

std::vector<std::wstring> SplitRecordsChecked(const std::wstring& text, bool* torn) {
  std::vector<std::wstring> records = SplitRecords(text);
  std::size_t used = 0;
  // Each record is counted with its four-character terminator, and any text left over means the
  // last record was cut off. Example: "a;;\r\nbc" has length 7 and uses 5, so torn is set.
  for (const std::wstring& r : records) used += r.size() + 4;  // ";;\r\n"
  if (torn) *torn = used < text.size();
  return records;
}

}  // namespace orvane
