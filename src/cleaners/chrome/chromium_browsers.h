#pragma once
// The Chromium-based browsers the "Chrome" setting covers, one row each: where the browser
// keeps its profiles. Adding a browser is adding a row.
#include <vector>

namespace orvane {

struct ChromiumBrowser {
  const wchar_t* name;     // as notices and problem titles name it
  int csidl;               // the application-data folder the browser's folder is under
  const wchar_t* folder;   // below that folder, without leading or trailing backslash
  // The folder is the one profile itself (its cache lives in the same folder below the local
  // application-data folder); otherwise it is a "User Data" folder holding the profiles.
  bool folder_is_profile;
};

const std::vector<ChromiumBrowser>& ChromiumBrowsers();

}  // namespace orvane
