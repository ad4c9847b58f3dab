#pragma once
// How the registry checkers read the values of one key: the reading limits, the progress
// report of each value, and the item a problem about the value carries.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/registry_item.h"
#include "core/registry_key.h"
#include "scan/scan_context.h"

namespace orvane {

// Value data is read into a buffer of this size; larger data is skipped.
constexpr std::size_t kValueDataLimit = 1024;

enum class ValueTypes { Strings, Dwords, Any };  // REG_SZ and REG_EXPAND_SZ; REG_DWORD; every type


// The text the checkers read in a value's data: REG_DWORD data as signed decimal, any other
// data as UTF-16 text up to the first null.
std::wstring ValueDataText(std::uint32_t type, const std::vector<std::uint8_t>& data);

// Visits every value of the open key while the scan runs: reports its progress text
// ("<key path>\<name>"), keeps the types asked for, reads the data and hands on the item a
// problem about the value carries (the context's root, the key path, the value's name, type
// and data in the form records carry, core/registry_value_text.h) with the data text the
// checkers read. Values whose name or data is too long, or that cannot be read, are skipped.
void WalkValues(CScanContext& context, const RegistryKey& key, const std::wstring& key_path,
                ValueTypes types, const std::function<void(CRegistryItem&, const std::wstring&)>& visit);

}  // namespace orvane
