#pragma once
// Reading what VerQueryValueW answers: a pointer into the version block and a length that
// comes from the resource itself. A damaged or crafted resource may claim more than the block
// holds, so the value is cut at the block's end. No Windows header: the native fuzzing and
// tests use it as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {

// The value's bytes: for a string (`length` counts UTF-16 units) its units up to the first
// null, otherwise `length` bytes; both within the block. False when `value` does not point
// into the block.
inline bool QueriedValueBytes(const std::vector<std::uint8_t>& block, const void* value, std::size_t length,
                              bool is_string, std::vector<std::uint8_t>* out) {
  // Addresses as numbers: comparing pointers into different objects is undefined.
  const auto begin = reinterpret_cast<std::uintptr_t>(block.data());
  const auto at = reinterpret_cast<std::uintptr_t>(value);
  if (value == nullptr || at < begin || at - begin > block.size()) return false;
  const std::uint8_t* bytes = block.data() + (at - begin);
  const std::size_t room = block.size() - (at - begin);
  if (!is_string) {
    out->assign(bytes, bytes + std::min(length, room));
    return true;
  }
  const std::size_t units = std::min(length, room / 2);
  std::size_t n = 0;
  while (n < units && (bytes[2 * n] | bytes[2 * n + 1]) != 0) ++n;
  out->assign(bytes, bytes + 2 * n);
  return true;
}

}  // namespace orvane
