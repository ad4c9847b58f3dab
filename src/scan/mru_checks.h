#pragma once
// The most-recently-used lists and the typed addresses of the browser: every entry is a trace
// the user may want gone.
#include <string>

#include "platform/file_port.h"
#include "platform/registry_port.h"
#include "scan/scan_context.h"

namespace orvane {

extern const wchar_t kTypedUrlTitle[];  // "Internet History " (with its trailing blank)

// Every readable value of one MRU key under HKEY_CURRENT_USER (subkeys are not visited),
// unless it is an installer or rundll32 line.
void MruCheck(CScanContext& context, RegistryPort& reg, FilePort& files, const std::wstring& key_path);
// Every value of the typed-address key under HKEY_CURRENT_USER, as a problem about the key.
void TypedUrlCheck(CScanContext& context, RegistryPort& reg, const std::wstring& key_path);

}  // namespace orvane
