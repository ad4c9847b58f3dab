/*
 * Declares the Win32 registry adapter, whose methods pass keys, names and data through to advapi32
 * and return its error codes.
 */
#pragma once
#include "platform/registry_port.h"

namespace orvane {

// The real registry through advapi32.
class Win32Registry : public RegistryPort {
 public:
  Status OpenKey(RegKeyHandle root, const std::wstring& path, RegAccess access,
                 RegKeyHandle* key) override;
  Status CreateKey(RegKeyHandle root, const std::wstring& path, RegKeyHandle* key) override;
  // Closes a handle from OpenKey or CreateKey. It returns nothing, so a failed close is not
  // reported.
  void CloseKey(RegKeyHandle key) override;
  Status QueryInfo(RegKeyHandle key, std::uint32_t* subkeys, std::uint32_t* values) override;
  Status EnumKey(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                 std::wstring* name) override;
  Status EnumValue(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                   std::wstring* name, std::uint32_t* type) override;
  Status QueryValue(RegKeyHandle key, const std::wstring& name, std::size_t max_bytes,
                    std::uint32_t* type, std::vector<std::uint8_t>* data) override;
  Status SetValue(RegKeyHandle key, const std::wstring& name, std::uint32_t type,
                  const std::vector<std::uint8_t>& data) override;
  Status DeleteValue(RegKeyHandle key, const std::wstring& name) override;
  // Deletes by path under root, unlike DeleteValue, which works on a key that is already open.
  Status DeleteKey(RegKeyHandle root, const std::wstring& path) override;
};

}  // namespace orvane
