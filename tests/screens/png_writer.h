#pragma once
// Writes 24-bit RGB pictures as PNG files with stored (uncompressed) deflate blocks: no zlib
// needed, and every viewer reads them.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane_test {

// rgb: height rows of width pixels, top row first, 3 bytes a pixel (red, green, blue).
bool WritePng(const std::wstring& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace orvane_test
