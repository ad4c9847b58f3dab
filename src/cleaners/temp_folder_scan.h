#pragma once
// The temporary-folder sections: 13 (the Windows folder's Temp) and 15 (the user's temporary
// folder and the Temporary Internet Files folder). Every file and folder is listed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "scan/scan_context.h"

namespace orvane {

constexpr wchar_t kWindowsTempTitle[] = L"Windows Temporary Clean";
constexpr wchar_t kTempTitle[] = L"Temp Clean";

// Section 13 when windows_temp is true, else section 15. The driver has begun the section
// (with the section number as ordinal) and ends it.
void ScanTempFolders(CScanContext& context, const Ports& ports, bool windows_temp);

// The folders that scan walks, each ending with a backslash: the Windows folder's Temp (13);
// the user's temporary folder and the Temporary Internet Files folder (15), each only when it
// is no drive or share root, Windows folder or profile.
std::vector<std::wstring> TempFoldersToScan(const Ports& ports, bool windows_temp);

// Lists everything under folder (which ends with a backslash) that matches pattern, a
// subfolder after its contents and with a trailing backslash. Nothing is changed: a read-only
// entry stays read-only until a repair deletes it. Links (reparse points) are neither listed
// nor entered: what they lead to is not temporary.
void WalkTempFolder(CScanContext& context, FilePort& files, const std::wstring& folder, const std::wstring& pattern,
                    const std::wstring& title);

}  // namespace orvane
