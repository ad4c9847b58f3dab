#pragma once
// Where the Firefox profile lives. Found once per process from profiles.ini under the
// roaming application-data folder; every Firefox cleaner keeps a copy of the result.
#include <string>
#include <vector>

#include "platform/ports.h"

namespace orvane {

struct FirefoxProfileFolders {
  std::wstring profile;        // the profile folder, without a trailing backslash
  std::wstring local_profile;  // its counterpart under the local application-data folder; may be empty
  std::wstring cache2_parent;  // the folder holding today's "cache2" disk cache
  // "Firefox, profile <the profile folder's name>": where a trace comes from.
  std::wstring Source() const;
};

struct FirefoxProfile {
  bool found = false;
  // "Profile0" of profiles.ini first (the classic layout), then the profiles that today's
  // files mark as default (Install sections, Default=1), then every other profile the file
  // lists, each folder once.
  std::vector<FirefoxProfileFolders> folders;
};

// The first call reads profiles.ini through the shell and file ports; later calls return a
// copy of what it found, even if the files changed since.
FirefoxProfile DiscoverFirefoxProfile(const Ports& ports);
// Makes the next call look again (a new run, or a test with other files).
void ForgetFirefoxProfile();

}  // namespace orvane
