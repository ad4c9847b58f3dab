#pragma once
// What the browser cleaners of one scan or one repair share: each browser's profiles, found on
// first use and kept for the rest of the run (so that every cleaner of the run sees the same
// folders), and the run's cookie keep list. The engine owns one and begins it anew for every
// scan and repair; cleaners hold it only while their step runs.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cleaners/chrome/chrome_profile.h"
#include "cleaners/firefox/firefox_profile.h"
#include "platform/ports.h"

namespace orvane {

class BrowserRun {
 public:
  // A run keeping the cookies of `keep_list` instead of the setting's list (the console
  // tool's --keep-cookies); nullopt reads the setting.
  explicit BrowserRun(std::optional<std::vector<std::wstring>> keep_list = std::nullopt);
  BrowserRun(const BrowserRun&) = delete;
  BrowserRun& operator=(const BrowserRun&) = delete;

  // Forgets what the last run found and takes the new run's keep list.
  void Begin(std::optional<std::vector<std::wstring>> keep_list = std::nullopt);

  FirefoxProfile Firefox(const Ports& ports);
  ChromeProfile Chrome(const Ports& ports);
  // The run's list when it was given one, else the setting's (none without a registry).
  std::vector<std::wstring> CookieKeepList(RegistryPort* reg);

 private:
  std::mutex mutex_;
  std::optional<FirefoxProfile> firefox_;
  std::optional<ChromeProfile> chrome_;
  std::optional<std::vector<std::wstring>> keep_list_;
};

}  // namespace orvane
