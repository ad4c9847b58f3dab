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

// A surrogate without its partner (registry texts decoded from binary data hold them) and any
// number that is no code point are written as U+FFFD, so the result is always valid UTF-8.
std::string ToUtf8(const std::wstring& text);
// The same conversion, added at the end of `out` (no string of its own is made).
void AppendUtf8Text(std::string& out, std::wstring_view text);
// One code point as UTF-8; surrogates and numbers past U+10FFFF as U+FFFD.
void AppendUtf8(std::string& out, std::uint32_t code_point);
// The unit at `i` and, for a surrogate pair of 16-bit text, the one after it: the code point,
// or the unit itself when it is a lone surrogate. `*used` is 1 or 2.
std::uint32_t CodePointAt(const std::wstring& text, std::size_t i, std::size_t* used);
// Each byte of a malformed sequence (cut off, overlong, a surrogate, past U+10FFFF) becomes
// U+FFFD.
std::wstring FromUtf8(const std::string& text);

}  // namespace orvane
