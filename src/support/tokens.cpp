/*
 * Walks the text once, skipping each separator and taking everything up to the next one as a
 * token; for example ";a;;b;" gives "a" and "b".
 */
#include "support/tokens.h"

namespace orvane {

std::vector<std::wstring> Tokens(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> out;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == separator) {
      ++at;
      continue;
    }
    std::size_t end = text.find(separator, at);
    if (end == std::wstring::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end;
  }
  return out;
}

}  // namespace orvane
