#include "core/start_with_windows.h"

#include "core/registry_access.h"
#include "core/settings.h"

namespace orvane {

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kStartWithWindowsValueName[] = L"Orvane";

namespace {
// Where a 64-bit process sees the Run key of 32-bit programs, so an entry left by a 32-bit
// build is found too. Systems without that view simply lack the key.
const wchar_t kRunKey32[] = L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
}  // namespace

bool WriteStartWithWindowsEntry(RegistryPort& reg, const std::wstring& program) {
  return WriteRegistryString(reg, kHkeyLocalMachine, kRunKey, kStartWithWindowsValueName, program);
}

bool DeleteStartWithWindowsEntry(RegistryPort& reg) {
  // Each call removes the entry from the first of the default and the 64-bit view that holds
  // it, so the second call clears the other one when both hold it.
  DeleteRegistryValue(reg, kHkeyLocalMachine, kRunKey, kStartWithWindowsValueName);
  DeleteRegistryValue(reg, kHkeyLocalMachine, kRunKey, kStartWithWindowsValueName);
  DeleteRegistryValue(reg, kHkeyLocalMachine, kRunKey32, kStartWithWindowsValueName);
  return !StartsWithWindows(reg) &&
         ReadRegistryString(reg, kHkeyLocalMachine, kRunKey32, kStartWithWindowsValueName).empty();
}

bool StartsWithWindows(RegistryPort& reg) {
  return !ReadRegistryString(reg, kHkeyLocalMachine, kRunKey, kStartWithWindowsValueName).empty();
}

void SetStartWithWindows(RegistryPort& reg, bool on, const std::wstring& program) {
  SetSetting(reg, kSettingStartWithWindows, on ? L"true" : L"false");
  if (on) WriteStartWithWindowsEntry(reg, program);
  else DeleteStartWithWindowsEntry(reg);
}

}  // namespace orvane
