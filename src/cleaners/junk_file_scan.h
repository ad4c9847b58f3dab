#pragma once
// The searches of the shortcut and Windows log-file sections: the file finder walks the
// folder and OnJunkFileEvent checks every file it finds.
#include <string>

#include "core/file_finder.h"
#include "platform/ports.h"
#include "scan/scan_context.h"

namespace orvane {

// Section 11: every "*.lnk" under the folder (the text "%USERPROFILE%" is expanded) whose
// target is gone. The driver has begun the section and ends it.
void ScanShortcuts(CScanContext& context, const Ports& ports, const std::wstring& folder);
// The folder that search walks for the folder text of its scan step.
std::wstring ShortcutSearchFolder(FilePort& files, const std::wstring& folder);
// Section 14: every file under the folder ("%USERPROFILE%" and "%WinDir%" are expanded) with
// the extension TMP or LOG, any case. The driver has begun the section and ends it.
void ScanLogFiles(CScanContext& context, const Ports& ports, const std::wstring& folder);

// What the finder's callback works with: where problems go, and the ports to check them.
struct JunkSearch {
  CScanContext& context;
  const Ports& ports;
};
// The finder's callback for both searches; user_data is the JunkSearch. Code 2 reports the
// folder being listed, code 0 checks the path just found.
void OnJunkFileEvent(CFileFinder& finder, int code, void* user_data);

// A shortcut is good when it loads and resolves and its file-system target, if it names one,
// exists. Links to web addresses and shell items have no such target.
bool ShortcutIsGood(const Ports& ports, const std::wstring& link_path);

}  // namespace orvane
