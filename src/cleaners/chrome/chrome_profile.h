#pragma once
// Where the Chrome profile lives: the "Default" profile under the local application-data
// folder, decided once per process and copied by every Chrome cleaner.
#include <string>

#include "platform/shell_port.h"

namespace orvane {

struct ChromeProfile {
  bool found = false;  // set whether or not the folder exists
  std::wstring path;   // ends with a backslash
};

ChromeProfile DiscoverChromeProfile(ShellPort& shell);
// Makes the next call decide again (a new run, or a test with other folders).
void ForgetChromeProfile();

}  // namespace orvane
