#pragma once
// Where the profiles of the Chromium-based browsers live: every profile that each browser of
// the browser table keeps on this computer, found once per run and copied by every Chrome
// cleaner.
#include <string>
#include <vector>

#include "platform/ports.h"

namespace orvane {

struct ChromiumProfileFolder {
  std::wstring browser;  // "Google Chrome", "Microsoft Edge", ...
  std::wstring name;     // the profile folder's name: "Default", "Profile 1", ...
  std::wstring path;     // the profile folder, ending with a backslash
  std::wstring cache;    // its disk cache folder, ending with a backslash
  // "<browser>, profile <name>": where a trace comes from, for titles and notices.
  std::wstring Source() const { return browser + L", profile " + name; }
};

struct ChromeProfile {
  bool found = false;  // some profile folder exists
  std::vector<ChromiumProfileFolder> profiles;
};

// A "User Data" folder's profiles: the folders that its "Local State" names (those that
// exist), or, when that file is missing, unreadable, too large or names none of them, the
// "Default" folder and the subfolders that hold a "History" database.
std::vector<std::wstring> UserDataProfileNames(FilePort& files, const std::wstring& user_data);

// Looks through the file and shell ports (a run looks once: BrowserRun).
ChromeProfile FindChromeProfile(const Ports& ports);

}  // namespace orvane
