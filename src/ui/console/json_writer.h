#pragma once
// A small JSON writer producing UTF-8; strings are escaped exactly as JSON requires.
#include <cstdint>
#include <string>

namespace orvane {

std::string JsonString(const std::wstring& text);

}  // namespace orvane
