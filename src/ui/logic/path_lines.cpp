#include "ui/logic/path_lines.h"

namespace orvane {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/' || c == L' '; }

// The longest start of `text` that fits, at least one character; `fits` is asked about
// O(log n) pieces.
std::size_t LongestFitting(std::wstring_view text, const std::function<bool(std::wstring_view)>& fits) {
  std::size_t low = 1, high = text.size();
  if (fits(text)) return text.size();
  while (low < high) {
    const std::size_t mid = low + (high - low + 1) / 2;
    if (fits(text.substr(0, mid))) low = mid;
    else high = mid - 1;
  }
  return low;
}

}  // namespace

std::vector<std::wstring_view> PathLines(std::wstring_view text, std::size_t max_lines,
                                         const std::function<bool(std::wstring_view)>& fits) {
  std::vector<std::wstring_view> lines;
  while (!text.empty()) {
    if (max_lines != 0 && lines.size() + 1 == max_lines) {
      lines.push_back(text);
      break;
    }
    std::size_t length = LongestFitting(text, fits);
    if (length < text.size()) {
      // Back to just after the last separator of the piece, when there is one.
      for (std::size_t i = length; i > 1; --i) {
        if (IsSeparator(text[i - 1])) {
          length = i;
          break;
        }
      }
    }
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

}  // namespace orvane
