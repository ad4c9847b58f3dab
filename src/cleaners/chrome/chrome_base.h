#pragma once
// The Chrome cleaner family: each cleaner lists one kind of trace of the profiles of every
// Chromium-based browser (Scan) and removes all of it (Clean). Cleaners live for one scan
// step or one repair step.
#include <string>
#include <vector>

#include "cleaners/browser_run.h"
#include "cleaners/chrome/chrome_profile.h"
#include "cleaners/profile_cleaner.h"

namespace orvane {

class chrome_base : public profile_cleaner {
 public:
  chrome_base(const Ports& ports, BrowserRun& run, const wchar_t* name, const wchar_t* description, const wchar_t* process_name,
             const wchar_t* browser_name);

 protected:
  // The database steps, in every profile, on each of `files` (names that start with a
  // backslash, appended to the profile folder) that exists: the classic name first, then
  // today's.
  void ScanDatabase(const std::vector<const wchar_t*>& files, const std::vector<RowQuery>& queries,
                    const ConnectionSetup& setup = {});
  void CleanDatabase(const std::vector<const wchar_t*>& files, const std::vector<CleanChange>& changes,
                     const ConnectionSetup& setup = {});

  BrowserRun& run_;  // outlives the cleaner: it holds the run's keep list
  ChromeProfile Profile;  // this object's copy of the profile folders
};

}  // namespace orvane
