/*
 * Converts registry value data to and from the text form described in the header, picking the form
 * by value type. ValueBytesOfText is the way back to bytes: DWORD text goes through signed
 * decimal, the hex-carried types through comma-separated byte pairs, and anything else is taken as
 * UTF-16LE text. IsValueDataText reuses it as a check.
 */
#include "core/registry_value_text.h"

#include "base/text.h"
#include "base/utf16.h"
#include "platform/registry_port.h"

namespace orvane {
namespace {

// -1 marks a non-hex character so the reader can reject the text.
int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

bool CarriesBytesAsHex(std::int32_t type) {
  return type == static_cast<std::int32_t>(kRegBinary) || type == static_cast<std::int32_t>(kRegMultiSz) ||
         type == static_cast<std::int32_t>(kRegQword);
}

std::wstring HexBytesText(const std::vector<std::uint8_t>& bytes) {
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring text;
  text.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += L',';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

bool ReadHexBytesText(std::wstring_view text, std::vector<std::uint8_t>* bytes) {
  bytes->clear();
  if (text.empty()) return true;
  // "xx" and then ",xx" for every further byte.
  if ((text.size() + 1) % 3 != 0) return false;
  // n bytes take 3n-1 characters, so "0a,b1" has 5 and gives (5+1)/3 = 2 bytes.
  bytes->reserve((text.size() + 1) / 3);
  for (std::size_t i = 0; i < text.size(); i += 3) {
    int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    // A comma is required only when another pair follows.
    if (high < 0 || low < 0 || (i + 2 < text.size() && text[i + 2] != L',')) return false;
    bytes->push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

// The signed cast prints 0xFFFFFFFF as "-1", which ReadDwordText reads back to the same bits.
std::wstring DwordText(std::uint32_t number) { return Decimal(static_cast<std::int32_t>(number)); }

bool ReadDwordText(std::wstring_view text, std::uint32_t* number) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == L'-';
  if (negative) ++i;
  if (i == text.size()) return false;
  // Negatives may reach 2147483648. Checking after each digit keeps value far from 64-bit
  // overflow, and "-1" becomes 0 - 1, truncated to 0xFFFFFFFF.
  const std::uint64_t limit = negative ? 0x80000000ull : 0xFFFFFFFFull;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') return false;
    value = value * 10 + static_cast<std::uint64_t>(text[i] - L'0');
    if (value > limit) return false;
  }
  *number = static_cast<std::uint32_t>(negative ? 0 - value : value);
  return true;
}

bool IsValueDataText(std::int32_t type, std::wstring_view text) {
  std::uint32_t write_type = 0;
  std::vector<std::uint8_t> bytes;
  return ValueBytesOfText(type, text, &write_type, &bytes);
}

bool ValueBytesOfText(std::int32_t type, std::wstring_view text, std::uint32_t* write_type,
                      std::vector<std::uint8_t>* bytes) {
  if (type == static_cast<std::int32_t>(kRegDword)) {
    // Stored as four little-endian bytes.
    std::uint32_t n = 0;
    if (!ReadDwordText(text, &n)) return false;
    *write_type = kRegDword;
    *bytes = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
    return true;
  }
  if (CarriesBytesAsHex(type)) {
    if (!ReadHexBytesText(text, bytes)) return false;
    *write_type = static_cast<std::uint32_t>(type);
    return true;
  }
  *write_type = type == static_cast<std::int32_t>(kRegExpandSz) ? kRegExpandSz : kRegSz;
  // Every other type ends here and never fails: UTF-16LE text plus a two-byte null.
  bytes->clear();
  AppendUtf16le(text, *bytes);
  bytes->push_back(0);
  bytes->push_back(0);
  return true;
}

}  // namespace orvane
