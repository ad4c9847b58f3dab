#pragma once
// COM class registrations whose AppID or type library registration is gone.
#include "platform/registry_port.h"
#include "scan/scan_context.h"

namespace orvane {

extern const wchar_t kMissingAppIdTitle[];    // "Missing AppID or CLSID."
extern const wchar_t kMissingTypeLibTitle[];  // "Missing Typelib or CLSID."

// Every class under "CLSID" of the context's root whose "AppID" value names a key missing
// from HKEY_CLASSES_ROOT\AppID.
void ActiveXAppIdCheck(CScanContext& context, RegistryPort& reg);
// Every class under "CLSID" of the context's root whose "TypeLib" subkey names a type library
// missing from HKEY_CLASSES_ROOT\TypeLib. Classes without that subkey are not examined.
void ActiveXTypeLibCheck(CScanContext& context, RegistryPort& reg);

}  // namespace orvane
