#pragma once
// The Firefox cleaner family: each cleaner lists one kind of trace of the Firefox profiles
// (Scan) and removes all of it (Clean). Cleaners live for one scan step or one repair step.
#include <string>
#include <vector>

#include "cleaners/browser_run.h"
#include "cleaners/firefox/firefox_profile.h"
#include "cleaners/profile_cleaner.h"

namespace orvane {

class firefox_base : public profile_cleaner {
 public:
  firefox_base(const Ports& ports, BrowserRun& run, const wchar_t* name, const wchar_t* description, const wchar_t* process_name,
              const wchar_t* browser_name);

 protected:
  // The database steps over every profile folder: `file` starts with a backslash.
  void ScanDatabase(const wchar_t* file, const std::vector<RowQuery>& queries,
                    const ConnectionSetup& setup = {});
  void CleanDatabase(const wchar_t* file, const std::vector<CleanChange>& changes,
                     const ConnectionSetup& setup = {});

  BrowserRun& run_;  // outlives the cleaner: it holds the run's keep list
  FirefoxProfile Profile;  // this object's copy of the discovered profiles
};

}  // namespace orvane
