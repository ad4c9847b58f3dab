#include "repair/browser_traces.h"

#include "base/text.h"
#include "scan/browser_table.h"
#include "scan/error_line.h"

namespace orvane {
namespace {

bool ForbiddenInName(wchar_t c) {
  return c < 32 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*' || c == L':';
}

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Breaks every run of two or more of `c` by writing all but the first as `escape`.
std::wstring BreakRuns(std::wstring_view text, wchar_t c, const wchar_t* escape) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c && i > 0 && text[i - 1] == c) out += escape;
    else out += text[i];
  }
  return out;
}

}  // namespace

bool NamesAFile(std::wstring_view text) {
  std::size_t rest = 0;
  if (text.size() >= 3 && IsLetter(text[0]) && text[1] == L':' && text[2] == L'\\') {
    rest = 3;
  } else if (text.size() >= 3 && text[0] == L'\\' && text[1] == L'\\' && text[2] != L'\\' && text[2] != L'?') {
    rest = 2;
  } else {
    return false;
  }
  for (std::size_t i = rest; i < text.size(); ++i)
    if (ForbiddenInName(text[i])) return false;
  return true;
}

bool IsBrowserTrace(const CError& problem) {
  return IsBrowserSection(problem.Section) && problem.ErrorType == static_cast<std::int32_t>(ErrorType::File);
}

void AppendTraceNoteRecord(const CError& p, std::wstring& out) {
  AppendDecimal(out, p.ErrorType);
  out += kFieldDelimiter;
  // ":" first, so that the "%3B" of a broken ";;" run cannot form a new "::".
  out += BreakRuns(BreakRuns(p.FilePath, L':', L"%3A"), L';', L"%3B");
  out += kFieldDelimiter;
  out += kFieldDelimiter;  // no copy
  out += L"The text of this trace holds characters a backup record cannot carry; written with percent escapes.";
  out += kFieldDelimiter;
  out += kRecordDelimiter;
}

}  // namespace orvane
