#pragma once
// The checkers that look for registry values naming files that no longer exist: by value
// data, by value name, through a key tree, and the shared-DLL counts.
#include <string>

#include "platform/file_port.h"
#include "platform/registry_port.h"
#include "scan/scan_context.h"

namespace orvane {

// The key tree walk examines keys down to this depth (the starting key is depth 1).
constexpr int kKeyTreeDepthLimit = 51;

// Every REG_SZ and REG_EXPAND_SZ value of the key: its data may name a missing file.
void ValuePathCheck(CScanContext& context, RegistryPort& reg, FilePort& files, RegKeyHandle root,
                    const std::wstring& key_path);
// Every readable value of a key under HKEY_CURRENT_USER: its name may name a missing file.
void ValueNamePathCheck(CScanContext& context, RegistryPort& reg, FilePort& files,
                        const std::wstring& key_path);
// The value check on the key and, recursively, on its subkeys (parents first).
void KeyTreeValueCheck(CScanContext& context, RegistryPort& reg, FilePort& files, RegKeyHandle root,
                       const std::wstring& key_path, int depth = 1);
// Every REG_DWORD value of a key under HKEY_LOCAL_MACHINE: its name may name a missing DLL.
// Problems carry the section ordinal in Reserved.
void SharedDllCheck(CScanContext& context, RegistryPort& reg, FilePort& files,
                    const std::wstring& key_path);

}  // namespace orvane
