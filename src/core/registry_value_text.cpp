#include "core/registry_value_text.h"

#include "base/text.h"
#include "base/utf16.h"
#include "platform/registry_port.h"

namespace orvane {

std::wstring DwordText(std::uint32_t number) { return Decimal(static_cast<std::int32_t>(number)); }

bool ReadDwordText(std::wstring_view text, std::uint32_t* number) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == L'-';
  if (negative) ++i;
  if (i == text.size()) return false;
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
    std::uint32_t n = 0;
    if (!ReadDwordText(text, &n)) return false;
    *write_type = kRegDword;
    *bytes = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
    return true;
  }
  *write_type = type == static_cast<std::int32_t>(kRegExpandSz) ? kRegExpandSz : kRegSz;
  bytes->clear();
  AppendUtf16le(text, *bytes);
  bytes->push_back(0);
  bytes->push_back(0);
  return true;
}

}  // namespace orvane
