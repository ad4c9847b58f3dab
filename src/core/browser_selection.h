#pragma once
// The three browsers whose traces the internet sections clean: which are installed, which the
// user chose, and the selection handed to scans and repairs.
#include <string>
#include <vector>

#include "platform/registry_port.h"

namespace orvane {

struct BrowserSetting {
  const wchar_t* setting;      // switch under the settings key
  const wchar_t* client_name;  // key under HKLM\Software\Clients\StartMenuInternet
};

// In selection order: 0 Internet Explorer, 1 Firefox, 2 Chrome.
extern const BrowserSetting kBrowserSettings[3];

// True when HKLM\Software\Clients\StartMenuInternet\<client name> can be opened for reading.
bool IsBrowserRegistered(RegistryPort& reg, const std::wstring& client_name);

// Three strings: "1" where the browser's switch is exactly "true", otherwise "0".
std::vector<std::wstring> BrowserSelectionFromSettings(RegistryPort& reg);

}  // namespace orvane
