#pragma once
// Small wide-text helpers shared by the engine.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Splits at a delimiter: every piece followed by a delimiter is one element (empty pieces
// included); text after the last delimiter is dropped. Used for the data files' records
// (";;\r\n") and fields ("::").
std::vector<std::wstring> SplitTerminated(const std::wstring& text, const std::wstring& delimiter);

std::wstring ToUpper(std::wstring text);  // ASCII and Latin-1 letters, as the file system folds
wchar_t ToUpperChar(wchar_t c);           // the same folding for one character
std::wstring ToLower(std::wstring text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
// <0, 0, >0 like wcscmp after upper-casing both.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
// A hash that ignores case as EqualsNoCase does.
std::size_t HashNoCase(std::wstring_view text);
// Orders texts as CompareNoCase does; sets and maps keyed by it can be searched with views.
struct NoCaseOrder {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const { return CompareNoCase(a, b) < 0; }
};
// Hash and equality for unordered sets and maps keyed without case.
struct NoCaseHash {
  std::size_t operator()(std::wstring_view text) const { return HashNoCase(text); }
};
struct NoCaseEqual {
  bool operator()(std::wstring_view a, std::wstring_view b) const { return EqualsNoCase(a, b); }
};
// Windows file-name pattern match (* and ?), ignoring case; "*.*" matches every name.
bool MatchesPattern(const std::wstring& name, const std::wstring& pattern);
bool StartsWith(const std::wstring& text, const std::wstring& prefix);
bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix);
bool EndsWith(const std::wstring& text, const std::wstring& suffix);

// Leading white space and sign accepted, stops at the first non-digit, no digits gives 0.
std::int32_t ReadDecimal(const std::wstring& text);
std::wstring Decimal(std::int64_t value);
void AppendDecimal(std::wstring& text, std::int64_t value);
std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to);

}  // namespace orvane
