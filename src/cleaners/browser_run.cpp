/*
 * Keeps what the browser cleaners of one run share: each browser's profile folders, found on first
 * request and then reused, and an optional keep list given at the start of the run. One mutex
 * guards all three, so cleaners on different threads, such as the listing-ahead thread and the
 * scan's, get the same answers.
 */
#include "cleaners/browser_run.h"

#include <utility>

#include "core/cookie_keep_list.h"

namespace orvane {

BrowserRun::BrowserRun(std::optional<std::vector<std::wstring>> keep_list) { Begin(std::move(keep_list)); }

void BrowserRun::Begin(std::optional<std::vector<std::wstring>> keep_list) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Clearing both profiles makes the next Firefox or Chrome call search again, so a new run never
  // reuses folders found by the one before.
  firefox_.reset();
  chrome_.reset();
  // Normalized once here, so every CookieKeepList call of the run returns the same normalized
  // copy.
  if (keep_list) keep_list = NormalizeCookieHosts(*keep_list);
  keep_list_ = std::move(keep_list);
}

FirefoxProfile BrowserRun::Firefox(const Ports& ports) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!firefox_) firefox_ = FindFirefoxProfile(ports);  // never repeated in a run, whatever it found
  return *firefox_;
}

ChromeProfile BrowserRun::Chrome(const Ports& ports) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!chrome_) chrome_ = FindChromeProfile(ports);
  return *chrome_;
}

std::vector<std::wstring> BrowserRun::CookieKeepList(RegistryPort* reg) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (keep_list_) return *keep_list_;
  }
  return reg ? ReadCookieKeepList(*reg) : std::vector<std::wstring>{};
}

}  // namespace orvane
