/*
 * Lists the supported Chromium-based browsers, each with its base folder, the folder below it, and
 * whether that folder is the profile itself.
 */
#include "cleaners/chrome/chromium_browsers.h"

#include "platform/shell_port.h"

namespace orvane {

const std::vector<ChromiumBrowser>& ChromiumBrowsers() {
  // The table is built once, on the first call, and every call returns that same vector.
  static const std::vector<ChromiumBrowser> kBrowsers = {
      {L"Google Chrome", kCsidlLocalAppData, L"google\\chrome\\User Data", false},
      {L"Chromium", kCsidlLocalAppData, L"Chromium\\User Data", false},
      {L"Microsoft Edge", kCsidlLocalAppData, L"Microsoft\\Edge\\User Data", false},
      {L"Brave", kCsidlLocalAppData, L"BraveSoftware\\Brave-Browser\\User Data", false},
      {L"Vivaldi", kCsidlLocalAppData, L"Vivaldi\\User Data", false},
      {L"Opera", kCsidlAppData, L"Opera Software\\Opera Stable", true},
  };
  return kBrowsers;
}

}  // namespace orvane
