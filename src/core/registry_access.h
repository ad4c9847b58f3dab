#pragma once
// Single-value registry helpers and the repair actions on registry items. None of them
// fails loudly: reads return their defaults, writes and deletes report or ignore failure.
#include <cstdint>
#include <string>

#include "core/registry_item.h"
#include "platform/registry_port.h"

namespace orvane {

std::wstring ReadRegistryString(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                                const std::wstring& name);
// Root HKEY_LOCAL_MACHINE; 0xFFFFFFFF when the key or value is missing or unreadable.
std::uint32_t ReadRegistryDword(RegistryPort& reg, const std::wstring& key, const std::wstring& name);
void WriteRegistryString(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                         const std::wstring& name, const std::wstring& text);
void WriteRegistryDword(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                        const std::wstring& name, std::uint32_t number);
// Deletes in the default view, then in the 64-bit view; true when either delete succeeded.
bool DeleteRegistryValue(RegistryPort& reg, RegKeyHandle root, const std::wstring& key,
                         const std::wstring& name);
bool RegistryKeyExists(RegistryPort& reg, RegKeyHandle root, const std::wstring& key);

void RecordRepaired(CRegistryItemListEx& repaired, const CRegistryItem& item);
// With keep set only records the item; otherwise deletes the value. True when the value
// was deleted or recorded.
bool RepairValue(RegistryPort& reg, CRegistryItemListEx& repaired, const CRegistryItem& item,
                 bool keep);
// A key that still has subkeys is not deleted. True when deleted or recorded.
bool RepairKey(RegistryPort& reg, CRegistryItemListEx& repaired, const CRegistryItem& item,
               bool keep);

}  // namespace orvane
