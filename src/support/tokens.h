#pragma once
// Splitting into tokens: maximal runs of characters other than the separator. Leading,
// doubled and trailing separators give no empty pieces.
#include <string>
#include <vector>

namespace orvane {

std::vector<std::wstring> Tokens(const std::wstring& text, wchar_t separator);

}  // namespace orvane
