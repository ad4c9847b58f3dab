/*
 * Reports history traces under HKEY_CURRENT_USER. MruCheck passes each value of an MRU key through
 * WalkValues to ReportMruValue. TypedUrlCheck turns every typed-address value into a RegistryKey
 * problem whose item keeps the value's name and data.
 */
#include "scan/mru_checks.h"

#include "core/registry_key.h"
#include "scan/error.h"
#include "scan/file_reference_check.h"
#include "scan/value_walk.h"

namespace orvane {

const wchar_t kTypedUrlTitle[] = L"Internet History ";

void MruCheck(CScanContext& context, RegistryPort& reg, FilePort& files, const std::wstring& key_path) {
  RegistryKey key;
  if (key.Open(reg, kHkeyCurrentUser, key_path, RegAccess::Read) != kOk) return;
  WalkValues(context, key, key_path, ValueTypes::Any,
             [&](CRegistryItem& item, const std::wstring& text) { ReportMruValue(context, files, item, text); });
}

void TypedUrlCheck(CScanContext& context, RegistryPort& reg, const std::wstring& key_path) {
  RegistryKey key;
  if (key.Open(reg, kHkeyCurrentUser, key_path, RegAccess::Read) != kOk) return;
  std::uint32_t subkeys = 0, values = 0;
  key.Counts(&subkeys, &values);
  CRegistryItem item;
  item.RootKey = context.RootKey;
  item.RootKeyName = context.RootKeyName;
  item.SubKey = key_path;
  item.Reserved = context.SectionOrdinal;
  std::vector<std::uint8_t> data;
  // The loop stops between values once Running is no longer 1. A value whose name cannot be read
  // adds nothing.
  for (std::uint32_t index = 0; index < values && context.Running.load() == 1; ++index) {
    std::uint32_t type = kRegSz;
    if (key.ValueNameAt(index, &item.ValueName, &type) != kOk) continue;
    const std::wstring entry = key_path + L"\\" + item.ValueName;
    context.ReportProgress(entry);
    // An unreadable address keeps the text of the one before: the problem is about the key.
    std::uint32_t read_type = 0;
    // The type from the name lookup, not read_type, decides how the data becomes text.
    if (key.ReadRaw(item.ValueName, kValueDataLimit, &read_type, &data) == kOk)
      item.ValueData = ValueDataText(type, data);
    // Every entry of the key shares the key path as its file path; only the reason names the
    // entry.
    context.AddError(L"The key " + entry + L" is a History URL", kTypedUrlTitle, item, key_path,
                     static_cast<std::int32_t>(ErrorType::RegistryKey));
  }
}

}  // namespace orvane
