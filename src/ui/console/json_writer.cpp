#include "ui/console/json_writer.h"

#include <cstdio>

#include "base/utf16.h"

namespace orvane {

std::string JsonString(const std::wstring& text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

void AppendJsonString(std::string& out, std::wstring_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = static_cast<std::uint32_t>(text[i]);
    // Printable ASCII other than the two escaped characters goes out as it is.
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    char buffer[8];
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        // Where wchar_t is 16 bits, a high surrogate followed by a low one becomes one code point,
        // and the low half is skipped. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
        // = 0x1F600, written as four UTF-8 bytes.
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
          const std::uint32_t low = static_cast<std::uint32_t>(text[i + 1]);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
            ++i;
            break;
          }
        }
        // Control characters, and a surrogate without its partner, which UTF-8 cannot carry.
        if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          AppendUtf8(out, c);
        }
    }
  }
  out += '"';
}

}  // namespace orvane
