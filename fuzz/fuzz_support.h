#pragma once
// What the harnesses share: a property check that ends the run (libFuzzer keeps the input
// that broke it), and texts made from input bytes the way the program on Windows holds them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::orvane_fuzz::Fail(#condition, __FILE__, __LINE__))

namespace orvane_fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
  std::abort();
}

// The bytes as UTF-16LE code units, one wchar_t each, none paired or replaced: the text
// exactly as a program with 16-bit wchar_t holds it (registry texts, window texts), whatever
// the width of wchar_t here. An odd last byte is dropped.
inline std::wstring Units(const std::uint8_t* data, std::size_t size) {
  std::wstring text(size / 2, L'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<wchar_t>(data[2 * i] | (data[2 * i + 1] << 8));
  return text;
}

// True when the text has a well-formed UTF-16 form: with 16-bit wchar_t every surrogate is
// half of a pair; with 32-bit wchar_t every character is a Unicode scalar value, which is
// what makes its UTF-16 form on Windows well-formed.
inline bool IsWellFormed(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<std::uint32_t>(text[i]);
    if (sizeof(wchar_t) == 4) {
      if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
      continue;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 == text.size()) return false;
      auto low = static_cast<std::uint32_t>(text[i + 1]);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

// Splits at every `separator`; the text after the last one is a piece too.
inline std::vector<std::wstring> SplitAll(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::wstring::npos; start = at + 1)
    pieces.push_back(text.substr(start, at - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

inline bool Contains(std::wstring_view text, std::wstring_view part) {
  return text.find(part) != std::wstring_view::npos;
}

}  // namespace orvane_fuzz
