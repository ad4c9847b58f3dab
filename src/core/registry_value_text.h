#pragma once
// How a registry value's data is carried as text in problems, backup records and the
// ignored-problems file, and the bytes that bring the value back from that text:
//   REG_SZ, REG_EXPAND_SZ  the text up to the first null
//   REG_DWORD              signed decimal ("-1" for 0xFFFFFFFF)
//   REG_BINARY, REG_MULTI_SZ, REG_QWORD
//                          every byte as two hexadecimal digits, separated by commas
//                          ("6c,00,ff"), as .reg files write them; no data is ""
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// True for the types whose data is carried as hexadecimal bytes.
bool CarriesBytesAsHex(std::int32_t type);
std::wstring HexBytesText(const std::vector<std::uint8_t>& bytes);
// Either case of digit is read. False for anything but whole bytes separated by single commas.
bool ReadHexBytesText(std::wstring_view text, std::vector<std::uint8_t>* bytes);

std::wstring DwordText(std::uint32_t number);
// Signed decimal, and the unsigned decimal earlier versions wrote ("4294967295"), read to
// the same number. False for anything else, numbers beyond 32 bits included.
bool ReadDwordText(std::wstring_view text, std::uint32_t* number);

// True when the text is data of the type's form.
bool IsValueDataText(std::int32_t type, std::wstring_view text);
// The type and bytes a value recorded with this type and data text is written back with.
// Types without a form of their own come back as REG_SZ text, as they always have. False
// when the text is not of the type's form.
bool ValueBytesOfText(std::int32_t type, std::wstring_view text, std::uint32_t* write_type,
                      std::vector<std::uint8_t>* bytes);

}  // namespace orvane
