#pragma once
// Single-value registry helpers. None of them fails loudly: reads return their defaults,
// writes and deletes report or ignore failure.
#include <cstdint>
#include <string>

#include "platform/registry_port.h"

namespace orvane {

std::wstring ReadRegistryString(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                                const std::wstring& name);
// Root HKEY_LOCAL_MACHINE; 0xFFFFFFFF when the key or value is missing or unreadable.
std::uint32_t ReadRegistryDword(RegistryPort& reg, const std::wstring& key, const std::wstring& name);
// Writes create the key when it is missing; true when the value was written.
bool WriteRegistryString(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                         const std::wstring& name, const std::wstring& text);
bool WriteRegistryDword(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                        const std::wstring& name, std::uint32_t number);
// Deletes in the default view, then in the 64-bit view; true when either delete succeeded.
bool DeleteRegistryValue(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                         const std::wstring& name);
bool RegistryKeyExists(RegistryPort& reg, RegKeyHandle root, const std::wstring& key);

}  // namespace orvane
