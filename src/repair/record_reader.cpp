#include "repair/record_reader.h"

#include "core/text.h"
#include "scan/error_line.h"
#include "scan/sections.h"

namespace orvane {
namespace {

const wchar_t kValueNameMarker[] = L"ValueName=";
const wchar_t kValueDataMarker[] = L"ValueData=";
constexpr std::size_t kMarkerLength = 10;  // both markers

bool IsDecimal(const std::wstring& text) {
  std::size_t i = !text.empty() && text[0] == L'-' ? 1 : 0;
  if (i >= text.size() || text.size() - i > 10) return false;
  for (; i < text.size(); ++i)
    if (text[i] < L'0' || text[i] > L'9') return false;
  return true;
}

bool IsTypeName(const std::wstring& text) {
  return text == L"REG_SZ" || text == L"REG_EXPAND_SZ" || text == L"REG_DWORD";
}

bool IsRootName(const std::wstring& text) {
  return !text.empty() && RootKeyName(RootKeyFromName(text)) == text;
}

std::wstring Join(const std::vector<std::wstring>& pieces, std::size_t first, std::size_t end) {
  std::wstring text;
  for (std::size_t i = first; i < end; ++i) {
    if (i > first) text += kFieldDelimiter;
    text += pieces[i];
  }
  return text;
}

bool IsCopyName(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L'\\');
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  if (!StartsWith(name, L"OrvaneBK") || !EndsWith(name, L".ovk")) return false;
  std::wstring number = name.substr(8, name.size() - 12);
  return !number.empty() && IsDecimal(number) && number[0] != L'-';
}

}  // namespace

bool ReadRegistryRecord(const std::wstring& record, RegistryRecord* out) {
  std::vector<std::wstring> p = SplitTerminated(record, kFieldDelimiter);
  const std::size_t n = p.size();
  if (n < 6 || (p[0] != L"1" && p[0] != L"2") || !IsRootName(p[1]) || !IsTypeName(p[2])) return false;
  std::size_t name_at = 0;
  for (std::size_t i = 4; i + 1 < n && name_at == 0; ++i)
    if (StartsWith(p[i], kValueNameMarker)) name_at = i;
  if (name_at == 0) return false;
  RegistryRecord r;
  r.kind = ReadDecimal(p[0]);
  r.item.RootKeyName = p[1];
  r.item.RootKey = RootKeyFromName(p[1]);
  r.item.ValueType = ValueTypeFromName(p[2]);
  r.item.SubKey = Join(p, 3, name_at);
  r.item.ValueName = p[name_at].substr(kMarkerLength);
  r.item.ValueData = Join(p, name_at + 1, n);
  if (r.kind == 1 && r.item.ValueType == kRegDword && !IsDecimal(r.item.ValueData)) return false;
  *out = std::move(r);
  return true;
}

bool ReadFileRecord(const std::wstring& record, FileRecord* out) {
  std::vector<std::wstring> p = SplitTerminated(record, kFieldDelimiter);
  if (p.size() < 4 || (p[0] != L"0" && p[0] != L"3")) return false;
  if (!p[2].empty() && !IsCopyName(p[2])) return false;
  FileRecord r;
  r.kind = ReadDecimal(p[0]);
  r.target = p[1];
  r.copy = p[2];
  r.reason = Join(p, 3, p.size());
  *out = std::move(r);
  return true;
}

// Pieces 0..7 hold "type::section::path::reason::title::root::type name::reserved"; path,
// reason and title cannot be told apart once one of them holds "::", so those pieces are
// fixed. After them come the key, "ValueName=" + name and "ValueData=" + data, each of which
// may span pieces; the reading is accepted when exactly one pair of marker pieces fits.
bool ReadProblemLine(const std::wstring& line, CError* out) {
  std::vector<std::wstring> p = SplitTerminated(line, kFieldDelimiter);
  const std::size_t n = p.size();
  if (n < 11 || !IsDecimal(p[0]) || !IsDecimal(p[1]) || !IsDecimal(p[7])) return false;
  if (!(p[5].empty() || IsRootName(p[5])) || !IsTypeName(p[6])) return false;
  int section = ReadDecimal(p[1]);
  if (section < 0 || section >= kSectionCount) return false;
  std::size_t name_at = 0, data_at = 0, readings = 0;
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
  out->Item.SubKey = Join(p, 8, name_at);
  out->Item.ValueName = Join(p, name_at, data_at).substr(kMarkerLength);
  out->Item.ValueData = Join(p, data_at, n).substr(kMarkerLength);
  return true;
}

std::vector<std::wstring> SplitRecordsChecked(const std::wstring& text, bool* torn) {
  std::vector<std::wstring> records = SplitRecords(text);
  std::size_t used = 0;
  for (const std::wstring& r : records) used += r.size() + 4;  // ";;\r\n"
  if (torn) *torn = used < text.size();
  return records;
}

}  // namespace orvane
