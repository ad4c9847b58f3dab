/*
 * Walks the wide text once, replacing markup characters with entities and encoding everything else
 * as UTF-8 through AppendUtf8.
 */
#include "support/xml_escape.h"

#include "base/utf16.h"

namespace orvane {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void AppendXmlEscaped(std::string& out, const std::wstring& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = static_cast<std::uint32_t>(text[i]);
    switch (c) {
      case L'&': out += "&amp;"; continue;
      case L'<': out += "&lt;"; continue;
      case L'>': out += "&gt;"; continue;
      case L'"': out += "&quot;"; continue;
      case L'\'': out += "&apos;"; continue;
      case L'\r': out += "&#13;"; continue;
      case L'\t':
      // Tab and line feed are the only control characters passed through, each as a single byte.
      case L'\n': out += static_cast<char>(c); continue;
      default: break;
    }
    // With a 16-bit wchar_t, a valid surrogate pair combines into one code point and the low unit
    // is consumed; for example D83D DE00 gives 0x1F600.
    if (sizeof(wchar_t) == 2 && IsHighSurrogate(c) && i + 1 < text.size() &&
        IsLowSurrogate(static_cast<std::uint32_t>(text[i + 1]))) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00);
      ++i;
    } else if (c < 0x20 || IsHighSurrogate(c) || IsLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
}

}  // namespace orvane
