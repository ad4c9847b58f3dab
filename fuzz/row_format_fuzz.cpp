// The display texts of browser database rows, from arbitrary column texts. The input is the
// format and the columns, as UTF-8 pieces between 0x1E bytes (the format first, cut at its
// first null as the C string it is in the program).
//  - The text is the format with each "%s" replaced by the next column's text, in order; a
//    "%s" past the last column shows nothing.
//  - A column of well-formed UTF-8 shows exactly its characters; any other shows U+FFFD for
//    what is malformed. Either way the text has a well-formed UTF-16 form.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf16.h"
#include "cleaners/profile_database.h"
#include "fuzz_support.h"

namespace {
using namespace orvane;

// Well-formed UTF-8 as Unicode defines it (no overlong forms, surrogates or values past
// U+10FFFF), written out from its table of byte ranges.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  auto in = [&text](std::size_t at, unsigned lo, unsigned hi) {
    return at < text.size() && static_cast<unsigned char>(text[at]) >= lo && static_cast<unsigned char>(text[at]) <= hi;
  };
  while (i < text.size()) {
    const unsigned b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) { i += 1; continue; }
    if (b >= 0xC2 && b <= 0xDF && in(i + 1, 0x80, 0xBF)) { i += 2; continue; }
    unsigned lo = 0x80, hi = 0xBF;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
    if (b >= 0xE0 && b <= 0xEF && in(i + 1, lo, hi) && in(i + 2, 0x80, 0xBF)) { i += 3; continue; }
    lo = b == 0xF0 ? 0x90 : 0x80;
    hi = b == 0xF4 ? 0x8F : 0xBF;
    if (b >= 0xF0 && b <= 0xF4 && in(i + 1, lo, hi) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF)) {
      i += 4;
      continue;
    }
    return false;
  }
  return true;
}

std::vector<std::string> Pieces(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0x1E) pieces.emplace_back();
    else pieces.back().push_back(static_cast<char>(data[i]));
  }
  return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> pieces = Pieces(data, size);
  std::wstring format = FromUtf8(pieces[0]);
  format.resize(std::wcslen(format.c_str()));
  const std::vector<std::string_view> columns(pieces.begin() + 1, pieces.end());

  const std::wstring shown = FormatRow(format.c_str(), columns);

  // The same text put together from the format's pieces between its "%s".
  std::wstring expected;
  std::size_t next = 0, start = 0;
  for (std::size_t at; (at = format.find(L"%s", start)) != std::wstring::npos; start = at + 2) {
    expected += format.substr(start, at - start);
    if (next < columns.size()) expected += FromUtf8(std::string(columns[next++]));
  }
  expected += format.substr(start);
  FUZZ_CHECK(shown == expected);
  FUZZ_CHECK(orvane_fuzz::IsWellFormed(shown));

  for (std::string_view column : columns) {
    const std::wstring text = FromUtf8(std::string(column));
    FUZZ_CHECK(text.size() <= column.size());
    FUZZ_CHECK(orvane_fuzz::IsWellFormed(text));
    if (IsUtf8(column)) FUZZ_CHECK(ToUtf8(text) == column);
    else FUZZ_CHECK(text.find(L'\xFFFD') != std::wstring::npos);
  }
  return 0;
}
