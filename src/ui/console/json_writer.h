#pragma once
// A small JSON writer producing UTF-8; strings are escaped exactly as JSON requires.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

std::string JsonString(const std::wstring& text);
// The same quoted string, added at the end of `out`.
void AppendJsonString(std::string& out, std::wstring_view text);

}  // namespace orvane
