/*
 * Helpers that each open a RegistryKey for a single call and report failure as a default value or
 * false. Writes open the key for writing and create it only when that open fails. Deletes fall
 * back from the default view to the 64-bit view.
 */
#include "core/registry_access.h"

#include "core/registry_key.h"
#include "base/utf16.h"

namespace orvane {

std::wstring ReadRegistryString(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                                const std::wstring& name) {
  RegistryKey k;
  if (k.Open(reg, root, key, RegAccess::Read) != kOk) return L"";
  return k.ReadText(name);
}

std::uint32_t ReadRegistryDword(RegistryPort& reg, const std::wstring& key, const std::wstring& name) {
  RegistryKey k;
  // 0xFFFFFFFF marks a missing value, so a stored 0xFFFFFFFF cannot be told apart from one that is
  // absent.
  if (k.Open(reg, kHkeyLocalMachine, key, RegAccess::Read) != kOk) return 0xFFFFFFFFu;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  if (k.ReadRaw(name, 4, &type, &data) != kOk || data.empty()) return 0xFFFFFFFFu;
  std::uint32_t value = 0;
  // Assembled little-endian without checking the type, so any value's first four bytes are read.
  // Shorter data fills only the low bytes: bytes {0x34, 0x12} give 0x1234.
  for (std::size_t i = 0; i < data.size() && i < 4; ++i) value |= std::uint32_t(data[i]) << (8 * i);
  return value;
}

namespace {
bool WriteValue(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                const std::wstring& name, std::uint32_t type, const std::vector<std::uint8_t>& data) {
  RegistryKey k;
  if (k.Open(reg, root, key, RegAccess::Write) != kOk && k.Create(reg, root, key) != kOk) return false;
  return reg.SetValue(k.Handle(), name, type, data) == kOk;
}
}  // namespace

bool WriteRegistryString(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                         const std::wstring& name, const std::wstring& text) {
  // with_null appends the terminating null that REG_SZ data carries.
  return WriteValue(reg, root, key, name, kRegSz, EncodeUtf16le(text, /*with_null=*/true));
}

bool WriteRegistryDword(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                        const std::wstring& name, std::uint32_t number) {
  // Split little-endian: 0x12345678 is stored as bytes 78 56 34 12.
  std::vector<std::uint8_t> data = {std::uint8_t(number), std::uint8_t(number >> 8),
                                    std::uint8_t(number >> 16), std::uint8_t(number >> 24)};
  return WriteValue(reg, root, key, name, kRegDword, data);
}

bool DeleteRegistryValue(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                         const std::wstring& name) {
  {
    // The block ends this key's lifetime before the 64-bit view is tried.
    RegistryKey k;
    if (k.Open(reg, root, key, RegAccess::Write) == kOk && reg.DeleteValue(k.Handle(), name) == kOk)
      return true;
  }
  // Reached when the default-view open or delete failed, for instance when the value exists only
  // in the 64-bit view.
  RegistryKey k64;
  if (k64.Open(reg, root, key, RegAccess::Write64) != kOk) return false;
  return reg.DeleteValue(k64.Handle(), name) == kOk;
}

bool RegistryKeyExists(RegistryPort& reg, RegKeyHandle root, const std::wstring& key) {
  RegistryKey k;
  return k.Open(reg, root, key, RegAccess::Read) == kOk;
}

}  // namespace orvane
