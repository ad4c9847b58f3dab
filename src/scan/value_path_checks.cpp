/*
 * Feeds the values of registry keys to CheckValuePath, which judges whether a value names a
 * missing file. Each entry point opens its key for reading and silently does nothing if the key
 * cannot be opened. WalkValues then picks the value types and reports progress. The entry points
 * differ in the text they check (value data or value name), the root they use, and whether they
 * descend into subkeys.
 */
#include "scan/value_path_checks.h"

#include "core/registry_key.h"
#include "scan/file_reference_check.h"
#include "scan/value_walk.h"

namespace orvane {
namespace {

// Checks the data text WalkValues hands on, which is the string data of REG_SZ and REG_EXPAND_SZ
// values.
void CheckDataOfValues(CScanContext& context, FilePort& files, const RegistryKey& key,
                       const std::wstring& key_path) {
  WalkValues(context, key, key_path, ValueTypes::Strings,
             [&](CRegistryItem& item, const std::wstring& text) { CheckValuePath(context, files, item, text); });
}

}  // namespace

void ValuePathCheck(CScanContext& context, RegistryPort& reg, FilePort& files, RegKeyHandle root,
                    const std::wstring& key_path) {
  RegistryKey key;
  if (key.Open(reg, root, key_path, RegAccess::Read) != kOk) return;
  CheckDataOfValues(context, files, key, key_path);
}

void ValueNamePathCheck(CScanContext& context, RegistryPort& reg, FilePort& files,
                        const std::wstring& key_path) {
  RegistryKey key;
  if (key.Open(reg, kHkeyCurrentUser, key_path, RegAccess::Read) != kOk) return;
  // The data text is ignored here; only the value's name is checked.
  WalkValues(context, key, key_path, ValueTypes::Any,
             [&](CRegistryItem& item, const std::wstring&) { CheckValuePath(context, files, item, item.ValueName); });
}

void KeyTreeValueCheck(CScanContext& context, RegistryPort& reg, FilePort& files, RegKeyHandle root,
                       const std::wstring& key_path, int depth) {
  // One handle serves the values and the subkeys of the key.
  RegistryKey key;
  if (key.Open(reg, root, key_path, RegAccess::Read) != kOk) return;
  CheckDataOfValues(context, files, key, key_path);
  // With the limit at 51 and the first key at depth 1, a key at depth 51 still has its values
  // checked, but its subkeys are not opened.
  if (depth >= kKeyTreeDepthLimit) return;
  std::uint32_t subkeys = 0, values = 0;
  if (key.Counts(&subkeys, &values) != kOk) return;
  std::wstring name;
  // Running is tested before each subkey, so a stopped scan cuts off the rest of the recursion as
  // well.
  for (std::uint32_t index = 0; index < subkeys && context.Running.load() == 1; ++index) {
    // A subkey whose name cannot be read is skipped, and the loop goes on with the next index.
    if (key.SubkeyName(index, &name) != kOk) continue;
    // Each child is opened again from the root using its full path, not relative to this key's
    // handle.
    KeyTreeValueCheck(context, reg, files, root, key_path + L"\\" + name, depth + 1);
  }
}

void SharedDllCheck(CScanContext& context, RegistryPort& reg, FilePort& files,
                    const std::wstring& key_path) {
  RegistryKey key;
  if (key.Open(reg, kHkeyLocalMachine, key_path, RegAccess::Read) != kOk) return;
  WalkValues(context, key, key_path, ValueTypes::Dwords, [&](CRegistryItem& item, const std::wstring&) {
    // Set before the check, so any problem CheckValuePath records from this item carries the
    // section ordinal.
    item.Reserved = context.SectionOrdinal;
    CheckValuePath(context, files, item, item.ValueName);
  });
}

}  // namespace orvane
