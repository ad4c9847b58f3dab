/*
 * Maps each browser switch to its StartMenuInternet client name and turns the three switches into
 * the "1"/"0" selection that scans and repairs take, one entry per table row in table order.
 */
#include "core/browser_selection.h"

#include "core/registry_access.h"
#include "core/settings.h"

namespace orvane {

// Row order is the selection index. Chrome's client key is a display name, not an executable name
// like the other two.
const BrowserSetting kBrowserSettings[3] = {
    {kSettingIE, L"IEXPLORE.EXE"},
    {kSettingFirefox, L"FIREFOX.EXE"},
    {kSettingChrome, L"Google Chrome"},
};

bool IsBrowserRegistered(RegistryPort& reg, const std::wstring& client_name) {
  return RegistryKeyExists(reg, kHkeyLocalMachine, L"Software\\Clients\\StartMenuInternet\\" + client_name);
}

std::vector<std::wstring> BrowserSelectionFromSettings(RegistryPort& reg) {
  std::vector<std::wstring> selection;
  for (const BrowserSetting& browser : kBrowserSettings)
    selection.push_back(IsSettingOn(reg, browser.setting) ? L"1" : L"0");
  return selection;
}

}  // namespace orvane
