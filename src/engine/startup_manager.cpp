/*
 * Each member hands the manager's ports to the startup-item functions and returns their answer
 * unchanged.
 */
#include "engine/startup_manager.h"

namespace orvane {

CRegistryItemListEx StartupManager::Entries() const { return ReadStartupItems(*ports_.registry); }

StartupRemovalResult StartupManager::Remove(const CRegistryItem& chosen) { return RemoveStartupItem(ports_, chosen); }

// For example, RootKeyName "HKEY_CURRENT_USER" and SubKey "Software\X\Run" give
// "HKEY_CURRENT_USER\Software\X\Run".
std::wstring StartupEntryLocation(const CRegistryItem& entry) { return entry.RootKeyName + L"\\" + entry.SubKey; }

}  // namespace orvane
