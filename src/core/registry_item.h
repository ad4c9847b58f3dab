#pragma once
// A registry location with a value, as problems, repairs and the managers carry it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_port.h"

namespace orvane {

struct CRegistryItem {
  std::int32_t ValueType = 0;
  std::uint32_t RootKey = 0;
  std::wstring RootKeyName;  // kept as given, never derived from RootKey
  std::wstring SubKey;
  std::wstring ValueName;
  std::wstring ValueData;
  std::int32_t Reserved = 0;

  // Same location: root number, key path and value name, compared exactly.
  bool SameLocation(const CRegistryItem& other) const {
    return RootKey == other.RootKey && SubKey == other.SubKey && ValueName == other.ValueName;
  }
};

using CRegistryItemListEx = std::vector<CRegistryItem>;

// Name tables: exact, case-sensitive; unknown names fall back to HKEY_LOCAL_MACHINE / REG_SZ.
std::uint32_t RootKeyFromName(std::wstring_view name);
std::wstring RootKeyName(std::uint32_t root);  // "" for an unknown number
bool IsRootKeyName(std::wstring_view name);     // one of the table's names, exactly
std::int32_t ValueTypeFromName(std::wstring_view name);
bool IsValueTypeName(std::wstring_view name);  // one of the table's names, exactly
std::wstring ValueTypeName(std::int32_t type);

}  // namespace orvane
