/*
 * Reads and writes the program's settings through the registry and scheduler ports. Switches map
 * by index onto setting names through kSwitchSettings and are stored as "true" or "false". The
 * start-with-Windows switch is read from the start-up entry rather than its setting. Load first
 * fills in missing first-run values. Save writes every part even when an earlier one fails, and
 * collects the failures.
 */
#include "engine/settings.h"

#include "core/browser_selection.h"
#include "core/cookie_keep_list.h"
#include "core/default_settings.h"
#include "core/settings.h"
#include "core/start_with_windows.h"

namespace orvane {
namespace {

// Setting names of the switches, in SettingsSwitchIndex order.
constexpr const wchar_t* kSwitchSettings[kSettingsSwitchCount] = {
    kSettingStartWithWindows, kSettingStartScanAtProgramStartup, kSettingShowInTaskbarOnClose,
    kSettingAllowAutoUpdates};

const wchar_t* SwitchText(bool on) { return on ? L"true" : L"false"; }

// Values the settings window needs that a first run may not have written yet.
void WriteMissingValues(RegistryPort& reg) {
  const struct {
    const wchar_t* setting;
    const wchar_t* value;
  } defaults[] = {
      {kSettingChrome, L"false"},
      {kSettingIE, L"false"},
      {kSettingFirefox, L"false"},
      {kSettingStartWithWindows, L"true"},
      {kSettingStartScanAtProgramStartup, L"false"},
      {kSettingShowInTaskbarOnClose, L"true"},
      {kSettingAllowAutoUpdates, L"false"},
  };
  // Only empty values are filled, so any value already stored is kept. Load calls this first so
  // every switch and browser choice has a value to read.
  for (const auto& d : defaults)
    if (GetSetting(reg, d.setting).empty()) SetSetting(reg, d.setting, d.value);
}

bool WriteBrowserChoices(RegistryPort& reg, const std::array<bool, 3>& chosen) {
  bool written = true;
  for (std::size_t b : {2u, 0u, 1u})  // Chrome, IE, Firefox: the order the settings are written in
    written = SetSetting(reg, kBrowserSettings[b].setting, SwitchText(chosen[b])) && written;
  return written;
}

}  // namespace

SettingsValues SettingsUseCase::Load(NoticeObserver& notices) {
  RegistryPort& reg = *ports_.registry;
  WriteMissingValues(reg);
  SettingsValues values;
  for (std::size_t i = 0; i < kSettingsSwitchCount; ++i) values.switches[i] = IsSettingOn(reg, kSwitchSettings[i]);
  // Whether the program really starts with Windows, whatever the setting says.
  values.switches[kSwitchStartWithWindows] = StartsWithWindows(reg);
  values.browsers = Browsers();
  const ScheduleReading reading = ReadSchedule(*ports_.scheduler, notices, task_.task_name);
  // Without a trigger, values.schedule stays default-constructed.
  if (reading.has_trigger) values.schedule = reading.schedule;
  return values;
}

SettingsSaveResult SettingsUseCase::Save(const SettingsValues& values, NoticeObserver& notices) {
  RegistryPort& reg = *ports_.registry;
  bool general = true, start_with_windows = true;
  for (std::size_t i = 0; i < kSettingsSwitchCount; ++i) {
    const bool written = SetSetting(reg, kSwitchSettings[i], SwitchText(values.switches[i]));
    // Index 0 folds into its own part and the other three into the general options. For example, a
    // failed write of index 2 marks only GeneralOptions.
    bool& part = i == kSwitchStartWithWindows ? start_with_windows : general;
    part = written && part;
  }
  // A disabled box keeps what it showed, so a browser installed later keeps its choice.
  const bool browsers =
      WriteBrowserChoices(reg, {values.browsers[0].chosen, values.browsers[1].chosen, values.browsers[2].chosen});
  // The entry is written or deleted according to the switch, and its success joins the setting's
  // write in the same part.
  const bool entry = values.switches[kSwitchStartWithWindows] ? WriteStartWithWindowsEntry(reg, task_.program)
                                                               : DeleteStartWithWindowsEntry(reg);
  start_with_windows = entry && start_with_windows;
  const bool schedule = WriteSchedule(*ports_.scheduler, notices, task_, values.schedule);
  SettingsSaveResult result;
  // The pushes follow the SettingsPart declaration order, so not_saved is always ordered the same
  // way.
  if (!general) result.not_saved.push_back(SettingsPart::GeneralOptions);
  if (!start_with_windows) result.not_saved.push_back(SettingsPart::StartWithWindows);
  if (!browsers) result.not_saved.push_back(SettingsPart::Browsers);
  if (!schedule) result.not_saved.push_back(SettingsPart::Schedule);
  return result;
}

void SettingsUseCase::ApplyFirstRunDefaults() { ApplyDefaultSettings(*ports_.registry, task_.program); }

bool SettingsUseCase::IsSwitchOn(SettingsSwitchIndex which) const {
  return IsSettingOn(*ports_.registry, kSwitchSettings[which]);
}

// The namespace qualification makes the call reach the free function rather than this member of
// the same name.
void SettingsUseCase::SetStartWithWindows(bool on) { orvane::SetStartWithWindows(*ports_.registry, on, task_.program); }

std::array<BrowserChoice, 3> SettingsUseCase::Browsers() const {
  std::array<BrowserChoice, 3> browsers{};
  // Index b picks the same kBrowserSettings entry for both the chosen flag and the installed
  // check, so both halves of a BrowserChoice describe one browser.
  for (std::size_t b = 0; b < browsers.size(); ++b)
    browsers[b] = {IsSettingOn(*ports_.registry, kBrowserSettings[b].setting),
                   IsBrowserRegistered(*ports_.registry, kBrowserSettings[b].client_name)};
  return browsers;
}

void SettingsUseCase::StoreBrowserChoices(const std::array<bool, 3>& chosen) {
  WriteBrowserChoices(*ports_.registry, chosen);
}

std::vector<std::wstring> SettingsUseCase::BrowserSelection() const {
  return BrowserSelectionFromSettings(*ports_.registry);
}

std::vector<std::wstring> SettingsUseCase::CookieKeepList() const { return ReadCookieKeepList(*ports_.registry); }

void SettingsUseCase::SetCookieKeepList(const std::vector<std::wstring>& hosts) {
  WriteCookieKeepList(*ports_.registry, hosts);
}

std::wstring SettingsUseCase::CookieHost(const std::wstring& text) { return NormalizeCookieHost(text); }

std::vector<std::wstring> SettingsUseCase::CookieHosts(const std::vector<std::wstring>& texts) {
  return NormalizeCookieHosts(texts);
}

}  // namespace orvane
