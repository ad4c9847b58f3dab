#pragma once
// The program's settings: text values under HKEY_LOCAL_MACHINE\Software\Orvane.
#include <string>

#include "platform/clock_port.h"
#include "platform/registry_port.h"

namespace orvane {

extern const wchar_t kSettingsKey[];  // "Software\Orvane"

// Names of the values under the settings key. Switches hold "true" or "false".
inline constexpr wchar_t kSettingStartWithWindows[] = L"StartWithWindows";
inline constexpr wchar_t kSettingStartScanAtProgramStartup[] = L"StartScanAtProgramStartup";
inline constexpr wchar_t kSettingShowInTaskbarOnClose[] = L"ShowInTaskbarOnClose";
inline constexpr wchar_t kSettingAllowAutoUpdates[] = L"AllowAutoUpdates";
inline constexpr wchar_t kSettingIE[] = L"IE";
inline constexpr wchar_t kSettingFirefox[] = L"Firefox";
inline constexpr wchar_t kSettingChrome[] = L"Chrome";
inline constexpr wchar_t kSettingLastScanDate[] = L"LastScanDate";
inline constexpr wchar_t kSettingIgnoredErrorsCount[] = L"IgnoredErrorsCount";

std::wstring GetSetting(RegistryPort& reg, const std::wstring& name);
// True when the value was written.
bool SetSetting(RegistryPort& reg, const std::wstring& name, const std::wstring& text);
// Switches: only the exact text "true" is on.
bool IsSettingOn(RegistryPort& reg, const std::wstring& name);

// "%.2d-%s-%d": 08-DEC-2026.
std::wstring DateText(const LocalDate& date);

}  // namespace orvane
