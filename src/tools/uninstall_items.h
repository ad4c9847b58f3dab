#pragma once
// The installed programs Windows records under its "Uninstall" keys, as the uninstall manager
// lists them: the values of every program key read in registry order, then one row per
// program with its name, publisher, size and uninstall command.
#include <string>
#include <vector>

#include "core/registry_item.h"
#include "platform/registry_port.h"

namespace orvane {

// One item per value of every subkey of, in this order: HKEY_LOCAL_MACHINE's installer
// products of the local system account, HKEY_LOCAL_MACHINE's Uninstall key, HKEY_CURRENT_USER's
// Uninstall key. The values of one program come one after another and share its key.
CRegistryItemListEx ReadUninstallItems(RegistryPort& reg);

struct UninstallProgram {
  std::wstring name;       // the display name, or the key's name when it has none
  std::wstring publisher;
  std::wstring size;       // "%.2f MB", or "" when no size is recorded
  std::wstring key_name;   // the last part of the program's key
  std::wstring uninstall;  // the uninstall command as recorded; may be ""
  std::wstring location;   // the program's key below its root
  std::wstring root_name;  // "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER"
};

// The programs to list, ordered by name without regard to case (ties keep registry order).
// Left out: update and patch keys (a key name holding "}." or "}_"), system components,
// programs with nothing to show, and names that start with "{" (bare product codes).
std::vector<UninstallProgram> UninstallPrograms(const CRegistryItemListEx& items);

// "EstimatedSize" (kilobytes, as decimal text) shown in megabytes: "2.00 MB" for 2048.
std::wstring UninstallSizeText(const std::wstring& kilobytes);

}  // namespace orvane
