/*
 * Wide-text helpers whose no-case functions all fold through UpperChar, so equality, ordering,
 * hashing, prefix tests and pattern matching agree on which characters are equal. Folding covers
 * ASCII letters and Latin-1 letters between 0xC0 and 0xFE, skipping 0xD7 and 0xF7. The decimal
 * reader clamps to the 32-bit range, and the writer covers the whole 64-bit range.
 */
#include "base/text.h"

#include <cwctype>

namespace orvane {

std::vector<std::wstring> SplitTerminated(const std::wstring& text, const std::wstring& delimiter) {
  std::vector<std::wstring> pieces;
  // An empty delimiter would be found at every position without moving on, so it gives no pieces;
  // "a::b::c" split at "::" gives a and b.
  if (delimiter.empty()) return pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(delimiter, start);
    if (at == std::wstring::npos) break;
    pieces.emplace_back(text, start, at - start);
    start = at + delimiter.size();
  }
  return pieces;
}

namespace {
wchar_t UpperChar(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 32);
  return c;
}
wchar_t LowerChar(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 32);
  return c;
}
}  // namespace

wchar_t ToUpperChar(wchar_t c) { return UpperChar(c); }

std::wstring ToUpper(std::wstring text) {
  for (auto& c : text) c = UpperChar(c);
  return text;
}

std::wstring ToLower(std::wstring text) {
  for (auto& c : text) c = LowerChar(c);
  return text;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // most units of the names a map compares are the same
    wchar_t x = UpperChar(a[i]), y = UpperChar(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::size_t HashNoCase(std::wstring_view text) {
  // Each unit is folded before it is mixed in, so texts that EqualsNoCase calls equal always hash
  // alike, as containers using NoCaseHash with NoCaseEqual need.
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (wchar_t c : text) hash = (hash ^ static_cast<std::uint32_t>(UpperChar(c))) * 1099511628211ull;
  return static_cast<std::size_t>(hash);
}

bool MatchesPattern(const std::wstring& name, const std::wstring& pattern) {
  if (pattern == L"*.*" || pattern == L"*") return true;
  // Iterative wildcard match with one backtrack point.
  std::size_t n = 0, p = 0, star = std::wstring::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || UpperChar(pattern[p]) == UpperChar(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      // Remembers the star and the name position where its match begins.
      star = p++;
      mark = n;
    } else if (star != std::wstring::npos) {
      // On a mismatch after a star, the star takes one more name unit and matching restarts just
      // past the star, so "*c" against "abc" retries at b and then at c.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == L'*' || (pattern[p] == L'.' && p + 1 < pattern.size() && pattern[p + 1] == L'*'))) ++p;
  // Leftover stars and ".*" pairs were skipped just above, so "abc" matches "abc.*" as well as
  // "abc*".
  return p == pattern.size();
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0 && text.size() >= prefix.size();
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWith(const std::wstring& text, const std::wstring& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::int32_t ReadDecimal(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::int64_t value = 0;
  while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
    value = value * 10 + (text[i++] - L'0');
    // Saturating at 2^31 keeps long digit runs from overflowing while "-2147483648" still comes
    // back exactly; positive values are then clamped, so "9999999999" gives 2147483647.
    if (value > 0x80000000LL) value = 0x80000000LL;  // saturate like the C runtime
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  return static_cast<std::int32_t>(value);
}

std::wstring Decimal(std::int64_t value) {
  std::wstring text;
  AppendDecimal(text, value);
  return text;
}

void AppendDecimal(std::wstring& text, std::int64_t value) {
  wchar_t digits[20];
  int n = 0;
  // Negating in unsigned arithmetic also covers the most negative 64-bit value, which has no
  // positive int64 counterpart; 20 digits are enough for 2^64-1.
  std::uint64_t rest = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[n++] = static_cast<wchar_t>(L'0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0) text.push_back(L'-');
  while (n > 0) text.push_back(digits[--n]);
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to) {
  if (from.empty()) return text;
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::wstring::npos) {
    text.replace(at, from.size(), to);
    // Moving past the inserted text keeps it from being searched again, so replacing "a" with "aa"
    // ends; an empty `from` returns early because it would match at the same place forever.
    at += to.size();
  }
  return text;
}

}  // namespace orvane
