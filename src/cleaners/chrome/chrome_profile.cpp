#include "cleaners/chrome/chrome_profile.h"

#include <mutex>

#include "base/text.h"

namespace orvane {
namespace {

std::mutex g_mutex;
bool g_discovered = false;
ChromeProfile g_profile;

}  // namespace

ChromeProfile DiscoverChromeProfile(ShellPort& shell) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_discovered) {
    g_discovered = true;
    const std::wstring local = shell.SpecialFolder(kCsidlLocalAppData);
    g_profile.path = ReplaceAll(local + L"\\google\\chrome\\User Data\\Default\\", L"/", L"\\");
    g_profile.found = true;
  }
  return g_profile;
}

void ForgetChromeProfile() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_discovered = false;
  g_profile = ChromeProfile{};
}

}  // namespace orvane
