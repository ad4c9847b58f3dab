#pragma once
// Where the Firefox profile lives: found from profiles.ini under the roaming application-data
// folder, once per run; every Firefox cleaner keeps a copy of the result.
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

// Reads profiles.ini through the shell and file ports (a run reads it once: BrowserRun).
FirefoxProfile FindFirefoxProfile(const Ports& ports);

}  // namespace orvane
