/*
 * Converts problems to and from their text line. ToLine writes the eleven fields in a fixed order,
 * each closed by the field delimiter, then adds the record delimiter. FromLine reads the same
 * order back, and SplitRecords cuts a file's text into lines. KeepEntry and the numeric root key
 * are not written.
 */
#include "scan/error_line.h"

#include "base/text.h"

namespace orvane {

const wchar_t kFieldDelimiter[] = L"::";
const wchar_t kRecordDelimiter[] = L";;\r\n";

std::wstring ToLine(const CError& e) {
  std::wstring line;
  // A fixed allowance for the numbers, names and delimiters is added to the lengths of the
  // variable texts.
  line.reserve(96 + e.FilePath.size() + e.Reason.size() + e.ErrorTitle.size() + e.Item.SubKey.size() +
               e.Item.ValueName.size() + e.Item.ValueData.size());
  auto field = [&line](const std::wstring& text) {
    line += text;
    line += kFieldDelimiter;
  };
  field(Decimal(e.ErrorType));
  field(Decimal(e.Section));
  field(e.FilePath);
  field(e.Reason);
  field(e.ErrorTitle);
  field(e.Item.RootKeyName);
  field(ValueTypeName(e.Item.ValueType));
  field(Decimal(e.Item.Reserved));
  field(e.Item.SubKey);
  field(L"ValueName=" + e.Item.ValueName);
  field(L"ValueData=" + e.Item.ValueData);
  line += kRecordDelimiter;
  return line;
}

bool IsSingleRecord(std::wstring_view record) {
  const std::wstring_view end = kRecordDelimiter;
  // find gives the first terminator, which sits at the end only when there is no earlier one. For
  // "a;;\r\nb;;\r\n" the first is at 1 and the end at 6, so the result is false.
  return record.size() >= end.size() && record.find(end) == record.size() - end.size();
}

bool FromLine(CError& e, const std::wstring& line) {
  std::vector<std::wstring> f = SplitTerminated(line, kFieldDelimiter);
  // Fill in order so that a short line leaves the complete fields set.
  std::size_t n = f.size();
  if (n > 0) e.ErrorType = ReadDecimal(f[0]);
  if (n > 1) e.Section = ReadDecimal(f[1]);
  if (n > 2) e.FilePath = f[2];
  if (n > 3) e.Reason = f[3];
  if (n > 4) e.ErrorTitle = f[4];
  if (n > 5) {
    e.Item.RootKeyName = f[5];
    // The line holds only the root key's name, so its number is rebuilt from that name.
    e.Item.RootKey = RootKeyFromName(f[5]);
  }
  if (n > 6) e.Item.ValueType = ValueTypeFromName(f[6]);
  if (n > 7) e.Item.Reserved = ReadDecimal(f[7]);
  if (n > 8) e.Item.SubKey = f[8];
  if (n > 9) e.Item.ValueName = ReplaceAll(f[9], L"ValueName=", L"");
  if (n < 11) return false;
  e.Item.ValueData = ReplaceAll(f[10], L"ValueData=", L"");
  return true;
}

std::vector<std::wstring> SplitRecords(const std::wstring& text) {
  return SplitTerminated(text, kRecordDelimiter);
}

}  // namespace orvane
