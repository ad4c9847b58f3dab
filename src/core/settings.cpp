/*
 * Reads and writes the program's settings as registry strings under the machine-wide settings key,
 * and formats a date as day, month abbreviation and year.
 */
#include "core/settings.h"

#include <cwchar>

#include "core/registry_access.h"

namespace orvane {

const wchar_t kSettingsKey[] = L"Software\\Orvane";

std::wstring GetSetting(RegistryPort& reg, const std::wstring& name) {
  return ReadRegistryString(reg, kHkeyLocalMachine, kSettingsKey, name);
}

bool SetSetting(RegistryPort& reg, const std::wstring& name, const std::wstring& text) {
  return WriteRegistryString(reg, kHkeyLocalMachine, kSettingsKey, name, text);
}

bool IsSettingOn(RegistryPort& reg, const std::wstring& name) { return GetSetting(reg, name) == L"true"; }

std::wstring DateText(const LocalDate& date) {
  static const wchar_t* const kMonths[] = {L"JAN", L"FEB", L"MAR", L"APR", L"MAY", L"JUN",
                                           L"JUL", L"AUG", L"SEP", L"OCT", L"NOV", L"DEC"};
  // A month outside 1 to 12 prints as JAN instead of indexing outside the table.
  int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
  wchar_t buffer[32];
  // %.2d pads the day to two digits.
  std::swprintf(buffer, 32, L"%.2d-%ls-%d", date.day, kMonths[month - 1], date.year);
  return buffer;
}

}  // namespace orvane
