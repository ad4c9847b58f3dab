#pragma once
// UTF-16LE <-> std::wstring. wchar_t is 16-bit on Windows and 32-bit elsewhere, so
// the program's files and registry data are always encoded and decoded explicitly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

std::vector<std::uint8_t> EncodeUtf16le(const std::wstring& text, bool with_null = false);
// The same encoding, added at the end of `out`.
void AppendUtf16le(std::wstring_view text, std::vector<std::uint8_t>& out);
// Decodes the bytes; an odd last byte is ignored, unpaired surrogates become U+FFFD.
std::wstring DecodeUtf16le(const std::uint8_t* bytes, std::size_t size);
inline std::wstring DecodeUtf16le(const std::vector<std::uint8_t>& bytes) {
  return DecodeUtf16le(bytes.data(), bytes.size());
}
// Registry string data: the text up to the first null.
std::wstring DecodeRegistryString(const std::vector<std::uint8_t>& bytes);

std::string ToUtf8(const std::wstring& text);
// Each byte of a malformed sequence (cut off, overlong, a surrogate, past U+10FFFF) becomes
// U+FFFD.
std::wstring FromUtf8(const std::string& text);

}  // namespace orvane
