/*
 * Fills first-run defaults from a table in which each row names a setting and how its default is
 * found. ApplyDefaultSettings visits the rows in order and skips any setting that already has a
 * non-empty value. Browser rows look up their client name through kBrowserSettings, so a switch
 * not listed there would default to "false".
 */
#include "core/default_settings.h"

#include "core/browser_selection.h"
#include "core/settings.h"
#include "core/start_with_windows.h"

namespace orvane {

namespace {

enum class DefaultKind {
  Text,               // the fixed text
  StartWithWindows,   // "true", and the start-up entry is written
  BrowserRegistered,  // "true" when the browser of that switch is registered, else "false"
};

struct DefaultSetting {
  const wchar_t* name;
  DefaultKind kind;
  const wchar_t* text;
};

// text is nullptr on browser rows; only Text rows read it.
const DefaultSetting kDefaults[] = {
    {kSettingStartWithWindows, DefaultKind::StartWithWindows, L"true"},
    {kSettingStartScanAtProgramStartup, DefaultKind::Text, L"false"},
    {kSettingShowInTaskbarOnClose, DefaultKind::Text, L"true"},
    {kSettingAllowAutoUpdates, DefaultKind::Text, L"false"},
    {kSettingChrome, DefaultKind::BrowserRegistered, nullptr},
    {kSettingIE, DefaultKind::BrowserRegistered, nullptr},
    {kSettingFirefox, DefaultKind::BrowserRegistered, nullptr},
};

bool IsBrowserOfSettingRegistered(RegistryPort& reg, const std::wstring& setting) {
  for (const BrowserSetting& browser : kBrowserSettings)
    if (setting == browser.setting) return IsBrowserRegistered(reg, browser.client_name);
  return false;
}

}  // namespace

void ApplyDefaultSettings(RegistryPort& reg, const std::wstring& program) {
  for (const DefaultSetting& d : kDefaults) {
    // Any non-empty value is left untouched, including a "false" the user chose, so running this
    // at every start changes nothing after the first run.
    if (!GetSetting(reg, d.name).empty()) continue;
    switch (d.kind) {
      case DefaultKind::Text:
        SetSetting(reg, d.name, d.text);
        break;
      case DefaultKind::StartWithWindows:
        // This row's text "true" is not read; SetStartWithWindows receives true instead.
        SetStartWithWindows(reg, true, program);
        break;
      case DefaultKind::BrowserRegistered:
        SetSetting(reg, d.name, IsBrowserOfSettingRegistered(reg, d.name) ? L"true" : L"false");
        break;
    }
  }
}

}  // namespace orvane
