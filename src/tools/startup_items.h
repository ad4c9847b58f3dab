#pragma once
// The programs Windows starts at log-on from the two "Run" keys, and the removal of one of
// them. A removed entry is first written to a registry backup set, so the restore window can
// bring it back.
#include <string>

#include "core/registry_item.h"
#include "platform/ports.h"

namespace orvane {

// Values larger than this are left out of the lists, as the buffer they are read into.
constexpr std::size_t kKeyValueDataLimit = 1024;

// Appends one item per value of root\sub_key: root, root name, sub key, value name, the
// value's type and its data as text (a REG_DWORD as its decimal number, anything else as text
// up to the first null). A key that cannot be opened adds nothing; a value whose name or data
// is too long, or that cannot be read, is skipped.
void ReadKeyValues(RegistryPort& reg, RegKeyHandle root, const std::wstring& root_name, const std::wstring& sub_key,
                   RegAccess access, CRegistryItemListEx& list);

// Every value of HKEY_CURRENT_USER's Run key, then every value of HKEY_LOCAL_MACHINE's.
CRegistryItemListEx ReadStartupItems(RegistryPort& reg);

// The same entry as the one shown: same root, key, value name and shown data.
bool IsSameStartupItem(const CRegistryItem& a, const CRegistryItem& b);

enum class StartupRemoval {
  Removed,      // backed up, then deleted
  NotThere,     // the chosen entry is no longer in the Run key as shown: nothing was touched
  NotBackedUp,  // no backup could be written that brings it back: it was left alone
  NotRemoved,   // the value could not be deleted: it stays, and so does nothing else
};

struct StartupRemovalResult {
  StartupRemoval outcome = StartupRemoval::NotThere;
  std::wstring backup_set;  // index file of the set holding the entry (Removed only)
};

// Removes the chosen entry, found again by identity in the Run keys as they are now. Before
// the value is deleted it is written to a new registry backup set of the backup store, with
// its type and data, as a repair writes the values it deletes. Needs the registry, file and
// clock ports.
StartupRemovalResult RemoveStartupItem(const Ports& ports, const CRegistryItem& chosen);

}  // namespace orvane
