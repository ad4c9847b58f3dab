#pragma once
// First-run defaults: every setting that is missing or empty gets its default at each start.
#include <string>

#include "platform/registry_port.h"

namespace orvane {

// Writes, in this order and only where the value is missing or empty: "StartWithWindows"
// "true" (with the start-up entry for program), "StartScanAtProgramStartup" "false",
// "ShowInTaskbarOnClose" "true", "AllowAutoUpdates" "false", and "Chrome", "IE", "Firefox"
// "true" when the browser is registered on the machine, else "false".
void ApplyDefaultSettings(RegistryPort& reg, const std::wstring& program);

}  // namespace orvane
