#pragma once
// The startup manager: the programs Windows starts at log-on from the two Run keys, and the
// removal of one of them (backed up first, so the restore window can bring it back).
#include <string>

#include "core/registry_item.h"
#include "platform/ports.h"
#include "tools/startup_items.h"  // StartupRemoval, StartupRemovalResult: what a removal ends with

namespace orvane {

class StartupManager {
 public:
  explicit StartupManager(const Ports& ports) : ports_(ports) {}

  // Every value of HKEY_CURRENT_USER's Run key, then every value of HKEY_LOCAL_MACHINE's, as
  // they are now.
  CRegistryItemListEx Entries() const;
  // Removes the chosen entry, found again by identity in the Run keys as they are now: another
  // program may have changed them since the list was read.
  StartupRemovalResult Remove(const CRegistryItem& chosen);

 private:
  Ports ports_;
};

// Where an entry lives: root name + "\" + key.
std::wstring StartupEntryLocation(const CRegistryItem& entry);

}  // namespace orvane
