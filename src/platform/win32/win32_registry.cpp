/*
 * Maps the registry port onto advapi32 with one call per method. Handles are cast straight to and
 * from HKEY. Each result is the Win32 error code the call returned, and out-parameters are written
 * only on ERROR_SUCCESS.
 */
#include "platform/win32/win32_registry.h"

#include <windows.h>

namespace orvane {
namespace {

// The cast leaves the value unchanged in both directions, so whatever handle the caller holds
// reaches advapi32 as it is.
HKEY H(RegKeyHandle key) { return reinterpret_cast<HKEY>(key); }

// Only Write64 asks for the 64-bit view; the other modes use the calling process's default view.
// An unknown mode falls back to read access.
REGSAM SamOf(RegAccess access) {
  switch (access) {
    case RegAccess::Read: return KEY_READ;
    case RegAccess::Write: return KEY_WRITE;
    case RegAccess::Write64: return KEY_WRITE | KEY_WOW64_64KEY;
    case RegAccess::ReadWrite: return KEY_READ | KEY_WRITE;
  }
  return KEY_READ;
}

}  // namespace

Status Win32Registry::OpenKey(RegKeyHandle root, const std::wstring& path, RegAccess access,
                              RegKeyHandle* key) {
  HKEY out = nullptr;
  LONG r = RegOpenKeyExW(H(root), path.c_str(), 0, SamOf(access), &out);
  if (r == ERROR_SUCCESS) *key = reinterpret_cast<RegKeyHandle>(out);
  return r;
}

Status Win32Registry::CreateKey(RegKeyHandle root, const std::wstring& path, RegKeyHandle* key) {
  HKEY out = nullptr;
  LONG r = RegCreateKeyW(H(root), path.c_str(), &out);
  if (r == ERROR_SUCCESS) *key = reinterpret_cast<RegKeyHandle>(out);
  return r;
}

void Win32Registry::CloseKey(RegKeyHandle key) { RegCloseKey(H(key)); }

Status Win32Registry::QueryInfo(RegKeyHandle key, std::uint32_t* subkeys, std::uint32_t* values) {
  DWORD s = 0, v = 0;
  LONG r = RegQueryInfoKeyW(H(key), nullptr, nullptr, nullptr, &s, nullptr, nullptr, &v, nullptr,
                            nullptr, nullptr, nullptr);
  if (r == ERROR_SUCCESS) {
    *subkeys = s;
    *values = v;
  }
  return r;
}

Status Win32Registry::EnumKey(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                              std::wstring* name) {
  // length goes in as the buffer's size in characters and comes back without the terminator. A
  // longer name fails with ERROR_MORE_DATA and leaves name unchanged.
  std::wstring buffer(max_chars, L'\0');
  DWORD length = static_cast<DWORD>(max_chars);
  LONG r = RegEnumKeyExW(H(key), index, &buffer[0], &length, nullptr, nullptr, nullptr, nullptr);
  if (r == ERROR_SUCCESS) {
    buffer.resize(length);
    *name = buffer;
  }
  return r;
}

Status Win32Registry::EnumValue(RegKeyHandle key, std::uint32_t index, std::size_t max_chars,
                                std::wstring* name, std::uint32_t* type) {
  std::wstring buffer(max_chars, L'\0');
  DWORD length = static_cast<DWORD>(max_chars);
  DWORD t = 0;
  LONG r = RegEnumValueW(H(key), index, &buffer[0], &length, nullptr, &t, nullptr, nullptr);
  if (r == ERROR_SUCCESS) {
    buffer.resize(length);
    *name = buffer;
    if (type) *type = t;
  }
  return r;
}

Status Win32Registry::QueryValue(RegKeyHandle key, const std::wstring& name, std::size_t max_bytes,
                                 std::uint32_t* type, std::vector<std::uint8_t>* data) {
  // At least one byte is allocated so the data pointer is never null, but the size passed stays
  // max_bytes. With 0, a value holding data fails with ERROR_MORE_DATA, while an empty value
  // succeeds with empty data.
  std::vector<std::uint8_t> buffer(max_bytes ? max_bytes : 1);
  DWORD size = static_cast<DWORD>(max_bytes);
  DWORD t = 0;
  LONG r = RegQueryValueExW(H(key), name.c_str(), nullptr, &t, buffer.data(), &size);
  if (r == ERROR_SUCCESS) {
    buffer.resize(size);
    if (type) *type = t;
    if (data) data->swap(buffer);
  }
  return r;
}

Status Win32Registry::SetValue(RegKeyHandle key, const std::wstring& name, std::uint32_t type,
                               const std::vector<std::uint8_t>& data) {
  return RegSetValueExW(H(key), name.c_str(), 0, type, data.empty() ? nullptr : data.data(),
                        static_cast<DWORD>(data.size()));
}

Status Win32Registry::DeleteValue(RegKeyHandle key, const std::wstring& name) {
  return RegDeleteValueW(H(key), name.c_str());
}

Status Win32Registry::DeleteKey(RegKeyHandle root, const std::wstring& path) {
  // RegDeleteKeyW removes only a key without subkeys; deleting a key that has subkeys fails.
  return RegDeleteKeyW(H(root), path.c_str());
}

}  // namespace orvane
