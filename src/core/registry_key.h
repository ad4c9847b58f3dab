#pragma once
// RAII key over the registry port. Outputs of a failed call are left untouched.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry_port.h"

namespace orvane {

class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  RegistryKey(RegistryKey&& other) noexcept : port_(other.port_), handle_(other.handle_) {
    other.handle_ = 0;
  }
  ~RegistryKey() { Close(); }

  Status Open(RegistryPort& port, RegKeyHandle root, const std::wstring& path, RegAccess access);
  Status Create(RegistryPort& port, RegKeyHandle root, const std::wstring& path);
  void Close();
  bool IsOpen() const { return handle_ != 0; }
  RegKeyHandle Handle() const { return handle_; }

  // Subkey and value counts; both 0 when the query fails.
  Status Counts(std::uint32_t* subkeys, std::uint32_t* values) const;
  // Enumeration with the buffers the checkers use: 256-character names.
  Status SubkeyName(std::uint32_t index, std::wstring* name) const;
  Status ValueNameAt(std::uint32_t index, std::wstring* name, std::uint32_t* type) const;
  Status ReadRaw(const std::wstring& name, std::size_t max_bytes, std::uint32_t* type,
                 std::vector<std::uint8_t>* data) const;
  // Text of a value read into a 1024-character buffer: up to the first null; empty when the
  // value is missing, unreadable or longer than the buffer.
  std::wstring ReadText(const std::wstring& name) const;

 private:
  RegistryPort* port_ = nullptr;
  RegKeyHandle handle_ = 0;
};

constexpr std::size_t kNameBufferChars = 256;
constexpr std::size_t kDataBufferBytes = 2048;

}  // namespace orvane
