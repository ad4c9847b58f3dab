#pragma once
// Keys that hold neither subkeys nor values, below the service accounts' hives.
#include <string>

#include "platform/registry_port.h"
#include "scan/scan_context.h"

namespace orvane {

extern const wchar_t kEmptyKeyTitle[];  // "Empty Registry Key."

// Walks the key tree without a depth limit and reports every empty key below the starting
// key's direct children (the starting key has depth 1; keys of depth 1 and 2 are never
// reported). A key whose subkeys are all empty is not itself empty.
void EmptyKeyCheck(CScanContext& context, RegistryPort& reg, RegKeyHandle root,
                   const std::wstring& key_path, int depth = 1);

}  // namespace orvane
