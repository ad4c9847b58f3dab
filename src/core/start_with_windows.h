#pragma once
// The program's entry in the machine's start-up list: value "Orvane" under
// HKLM\Software\Microsoft\Windows\CurrentVersion\Run, holding the program's full path.
#include <string>

#include "platform/registry_port.h"

namespace orvane {

extern const wchar_t kRunKey[];            // "Software\Microsoft\Windows\CurrentVersion\Run"
extern const wchar_t kStartWithWindowsValueName[];  // "Orvane"

// True when the entry was written.
bool WriteStartWithWindowsEntry(RegistryPort& reg, const std::wstring& program);
// Removes the entry from every registry view that holds it; true when none holds it after.
bool DeleteStartWithWindowsEntry(RegistryPort& reg);
// True when the entry holds a non-empty text.
bool StartsWithWindows(RegistryPort& reg);

// Sets "StartWithWindows" to "true" and writes the entry, or to "false" and deletes it.
void SetStartWithWindows(RegistryPort& reg, bool on, const std::wstring& program);

}  // namespace orvane
