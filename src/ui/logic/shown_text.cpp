/*
 * Copies the text with each ampersand written twice, so "R&D" becomes "R&&D".
 */
#include "ui/logic/shown_text.h"

namespace orvane {

std::wstring DoubledAmpersands(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size() + 4);
  for (wchar_t c : text) {
    out.push_back(c);
    if (c == L'&') out.push_back(L'&');
  }
  return out;
}

}  // namespace orvane
