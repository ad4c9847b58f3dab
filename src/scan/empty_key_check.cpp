/*
 * Finds registry keys with neither subkeys nor values by a depth-first walk from a starting key.
 * Each empty key that is deep enough becomes a RegistryKey problem whose item carries the
 * context's root and section ordinal, with the key path as its file path.
 */
#include "scan/empty_key_check.h"

#include "core/registry_key.h"
#include "scan/error.h"

namespace orvane {

const wchar_t kEmptyKeyTitle[] = L"Empty Registry Key.";

namespace {

// This is the depth of the first reported keys: the start has depth 1 and its children depth 2, so
// reports begin with its grandchildren.
constexpr int kFirstReportedDepth = 3;

void AddEmptyKey(CScanContext& context, const std::wstring& key_path) {
  CRegistryItem item;
  item.RootKey = context.RootKey;
  item.RootKeyName = context.RootKeyName;
  item.SubKey = key_path;
  item.Reserved = context.SectionOrdinal;
  context.AddError(L"The key " + key_path + L" is a empty registry key", kEmptyKeyTitle, item, key_path,
                   static_cast<std::int32_t>(ErrorType::RegistryKey));
}

}  // namespace

void EmptyKeyCheck(CScanContext& context, RegistryPort& reg, RegKeyHandle root,
                   const std::wstring& key_path, int depth) {
  RegistryKey key;
  // A key that cannot be opened or counted ends that branch without a problem.
  if (key.Open(reg, root, key_path, RegAccess::Read) != kOk) return;
  std::uint32_t subkeys = 0, values = 0;
  if (key.Counts(&subkeys, &values) != kOk) return;
  if (subkeys == 0 && values == 0) {
    if (depth >= kFirstReportedDepth) AddEmptyKey(context, key_path);
    return;
  }
  std::wstring name;
  for (std::uint32_t index = 0; index < subkeys && context.IsRunning(); ++index) {
    if (key.SubkeyName(index, &name) != kOk) continue;
    EmptyKeyCheck(context, reg, root, key_path + L"\\" + name, depth + 1);
  }
}

}  // namespace orvane
