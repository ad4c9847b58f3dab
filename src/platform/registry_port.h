#pragma once
// The registry as the engine sees it: the advapi32 operations it uses, nothing more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_errors.h"

namespace orvane {

// Opaque key handle; the predefined roots carry their Windows numbers.
using RegKeyHandle = std::uintptr_t;

constexpr RegKeyHandle kHkeyClassesRoot = 0x80000000u;
constexpr RegKeyHandle kHkeyCurrentUser = 0x80000001u;
constexpr RegKeyHandle kHkeyLocalMachine = 0x80000002u;
constexpr RegKeyHandle kHkeyUsers = 0x80000003u;

constexpr std::uint32_t kRegNone = 0;
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;
constexpr std::uint32_t kRegMultiSz = 7;
constexpr std::uint32_t kRegQword = 11;

enum class RegAccess {
  Read,          // KEY_READ
  Write,         // KEY_WRITE
  Write64,       // KEY_WRITE | KEY_WOW64_64KEY
  ReadWrite,     // KEY_READ | KEY_WRITE (key tree removal)
};

class RegistryPort {
 public:
  virtual ~RegistryPort() = default;

  virtual Status OpenKey(RegKeyHandle root, const std::wstring& path, RegAccess access,
                         RegKeyHandle* key) = 0;
  // Creates every missing level of the path and opens the last one for writing.
  virtual Status CreateKey(RegKeyHandle root, const std::wstring& path, RegKeyHandle* key) = 0;
  virtual void CloseKey(RegKeyHandle key) = 0;

  virtual Status QueryInfo(RegKeyHandle key, std::uint32_t* subkeys, std::uint32_t* values) = 0;
  // Name of the subkey at index; kMoreData when it needs more than max_chars characters
  // (terminating null included), kNoMoreItems past the end.
  virtual Status EnumKey(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                         std::wstring* name) = 0;
  virtual Status EnumValue(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                           std::wstring* name, std::uint32_t* type) = 0;
  // Raw data of a value; kMoreData (data untouched) when it is longer than max_bytes.
  virtual Status QueryValue(RegKeyHandle key, const std::wstring& name, std::size_t max_bytes,
                            std::uint32_t* type, std::vector<std::uint8_t>* data) = 0;
  virtual Status SetValue(RegKeyHandle key, const std::wstring& name, std::uint32_t type,
                          const std::vector<std::uint8_t>& data) = 0;
  virtual Status DeleteValue(RegKeyHandle key, const std::wstring& name) = 0;
  // Deletes a key that has no subkeys; kAccessDenied when it still has some.
  virtual Status DeleteKey(RegKeyHandle root, const std::wstring& path) = 0;
};

}  // namespace orvane
