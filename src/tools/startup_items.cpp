#include "tools/startup_items.h"

#include "core/registry_access.h"
#include "core/registry_key.h"
#include "core/registry_value_text.h"
#include "core/start_with_windows.h"
#include "repair/backup_store.h"
#include "repair/repair_actions.h"
#include "repair/restore.h"
#include "scan/sections.h"
#include "scan/value_walk.h"

namespace orvane {
namespace {

struct RunKey {
  RegKeyHandle root;
  const wchar_t* root_name;
};
// The start-up lists in the order they are shown.
constexpr RunKey kRunKeys[] = {
    {kHkeyCurrentUser, L"HKEY_CURRENT_USER"},
    {kHkeyLocalMachine, L"HKEY_LOCAL_MACHINE"},
};

// The entry as a deleted registry value, its data in the form backup records carry, so that
// restoring the set writes back the type and data it has now. False when it can no longer be
// read or its type has no such form.
bool ValueProblemOf(RegistryPort& reg, const CRegistryItem& shown, CError* problem) {
  RegistryKey key;
  if (key.Open(reg, shown.RootKey, shown.SubKey, RegAccess::Read) != kOk) return false;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  if (key.ReadRaw(shown.ValueName, kKeyValueDataLimit, &type, &data) != kOk) return false;
  // Records name the type; a type without a name of its own would come back as another.
  if (ValueTypeFromName(ValueTypeName(static_cast<std::int32_t>(type))) != static_cast<std::int32_t>(type))
    return false;
  problem->ErrorType = static_cast<std::int32_t>(ErrorType::RegistryValue);
  problem->Section = static_cast<std::int32_t>(Section::WindowsStartup);
  problem->Item = shown;
  problem->Item.ValueType = static_cast<std::int32_t>(type);
  problem->Item.ValueData = CarriesBytesAsHex(problem->Item.ValueType) ? HexBytesText(data) : ValueDataText(type, data);
  return true;
}

}  // namespace

void ReadKeyValues(RegistryPort& reg, RegKeyHandle root, const std::wstring& root_name, const std::wstring& sub_key,
                   RegAccess access, CRegistryItemListEx& list) {
  RegistryKey key;
  if (key.Open(reg, root, sub_key, access) != kOk) return;
  std::uint32_t subkeys = 0, values = 0;
  if (key.Counts(&subkeys, &values) != kOk) return;
  std::wstring name;
  std::vector<std::uint8_t> data;
  for (std::uint32_t index = 0; index < values; ++index) {
    std::uint32_t type = 0;
    if (key.ValueNameAt(index, &name, &type) != kOk) continue;
    if (key.ReadRaw(name, kKeyValueDataLimit, &type, &data) != kOk) continue;
    CRegistryItem item;
    item.RootKey = static_cast<std::uint32_t>(root);
    item.RootKeyName = root_name;
    item.SubKey = sub_key;
    item.ValueName = name;
    item.ValueType = static_cast<std::int32_t>(type);
    item.ValueData = ValueDataText(type, data);
    list.push_back(std::move(item));
  }
}

CRegistryItemListEx ReadStartupItems(RegistryPort& reg) {
  CRegistryItemListEx list;
  for (const RunKey& run : kRunKeys) ReadKeyValues(reg, run.root, run.root_name, kRunKey, RegAccess::Read, list);
  return list;
}

bool IsSameStartupItem(const CRegistryItem& a, const CRegistryItem& b) {
  return a.SameLocation(b) && a.RootKeyName == b.RootKeyName && a.ValueData == b.ValueData;
}

StartupRemovalResult RemoveStartupItem(const Ports& ports, const CRegistryItem& chosen) {
  RegistryPort& reg = *ports.registry;
  FilePort& files = *ports.files;
  StartupRemovalResult result;
  bool there = false;
  for (const CRegistryItem& item : ReadStartupItems(reg)) there = there || IsSameStartupItem(item, chosen);
  if (!there) return result;

  // The backup first: an entry that could not be brought back is never deleted.
  result.outcome = StartupRemoval::NotBackedUp;
  CError problem;
  if (!ValueProblemOf(reg, chosen, &problem)) return result;
  const std::wstring record = BackupRecordText(problem, L"");
  if (!RecordReadsBack(problem, record, L"")) return result;
  BackupRun run(BackupMaker::StartupManager);
  BackupSet set = OpenBackupSet(files, *ports.clock, run, BackupKindName(BackupKind::Registry));
  if (!set.IsOpen()) return result;
  if (AppendBackupRecord(files, set.index_path, problem, L"") != kOk) {
    DeleteBackupSet(files, set.index_path);
    return result;
  }

  if (!DeleteRegistryValue(reg, chosen.RootKey, chosen.SubKey, chosen.ValueName)) {
    // Nothing changed: a set that would write the value back over itself is of no use.
    DeleteBackupSet(files, set.index_path);
    result.outcome = StartupRemoval::NotRemoved;
    return result;
  }
  result.outcome = StartupRemoval::Removed;
  result.backup_set = set.index_path;
  return result;
}

}  // namespace orvane
