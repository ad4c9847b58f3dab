// Decoding UTF-8 from outside (browser databases, profiles.ini, .reg files).
#include <gtest/gtest.h>

#include "base/utf16.h"

namespace orvane_test {
using namespace orvane;

namespace {
// The text of these code points as this platform's wchar_t holds it (pairs where 16-bit).
std::wstring Text(std::initializer_list<std::uint32_t> code_points) {
  std::wstring text;
  for (std::uint32_t c : code_points) {
    if (sizeof(wchar_t) == 2 && c >= 0x10000) {
      text.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<wchar_t>(c));
    }
  }
  return text;
}
}  // namespace

// Every malformed byte reads as U+FFFD; a sequence that would decode to no character (an
// overlong form, a surrogate, a value past U+10FFFF) is malformed, so a file cannot smuggle in
// a null, a path character or a broken UTF-16 pair that its bytes do not show.
TEST(Utf8Decoding, CharactersDecodeAndMalformedBytesBecomeReplacementCharacters) {
  const std::uint32_t R = 0xFFFD;
  const struct {
    const char* what;
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"ASCII", "a/b", Text({'a', '/', 'b'})},
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", Text({0xE9, 0x4E2D, 0x1F600})},
      {"the last character", "\xF4\x8F\xBF\xBF", Text({0x10FFFF})},
      {"cut short", "\xE4\xB8", Text({R, R})},
      {"stray continuation", "\x80x", Text({R, 'x'})},
      {"overlong null", std::string("\xC0\x80", 2), Text({R, R})},
      {"overlong slash", "\xE0\x80\xAF", Text({R, R, R})},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", Text({R, R, R, R})},
      {"surrogate", "\xED\xA0\x80", Text({R, R, R})},
      {"past U+10FFFF", "\xF4\x90\x80\x80", Text({R, R, R, R})},
      {"past U+10FFFF, highest lead", "\xF7\xBF\xBF\xBF", Text({R, R, R, R})},
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.what;
}

}  // namespace orvane_test
