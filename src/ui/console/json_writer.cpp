#include "ui/console/json_writer.h"

#include <cstdio>

#include "base/utf16.h"

namespace orvane {

std::string JsonString(const std::wstring& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    std::size_t used = 1;
    const std::uint32_t c = CodePointAt(text, i, &used);
    i += used;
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
        // Control characters, and a surrogate without its partner, which UTF-8 cannot carry.
        if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          AppendUtf8(out, c);
        }
    }
  }
  out += "\"";
  return out;
}

}  // namespace orvane
