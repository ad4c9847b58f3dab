/*
 * The Chrome cache cleaner, which works on files rather than databases. The scan walks each
 * profile's cache folder into Items, recording one cumulative end per profile. The clean walks the
 * same folders, with several threads deleting, and collects the deleted paths in Removed. Both
 * hand Stop to the walk, so a stop set meanwhile ends them early.
 */
#include "cleaners/chrome/chrome_cleaners.h"

#include "cleaners/folder_walk.h"
#include "base/text.h"
#include "platform/ports.h"

namespace orvane {

chrome_cache::chrome_cache(const Ports& ports, BrowserRun& run) : chrome_base(ports, run, L"chrome Cache", L"Clears the chrome cache", L"chrome.exe", L"chrome") {}

// The walk goes through every subfolder, so today's "Cache\Cache_Data" is covered too.
void chrome_cache::Scan(bool) {
  Items.clear();
  Skipped.clear();
  Sources.clear();
  for (const ChromiumProfileFolder& profile : Profile.profiles) {
    WalkFolder(*ports_.files, profile.cache, {L"*.*"}, WalkOptions{true, false, Stop}, &Items);
    // The end is Items.size() after this profile's walk. With 10 files, then 4 more, the ends are
    // 10 and 14.
    Sources.push_back({Items.size(), profile.Source()});
  }
}

void chrome_cache::Clean() {
  Skipped.clear();
  Removed.clear();
  for (const ChromiumProfileFolder& profile : Profile.profiles) {
    // The walk returns how many files stayed. Any left over mark the profile's cache as skipped,
    // so the clean reports itself incomplete.
    const std::size_t stayed = WalkFolder(*ports_.files, profile.cache, {L"*.*"}, WalkOptions{true, true, Stop, kCacheDeleteThreads}, &Removed);
    // For example, 7 files still in use give "7 files could not be deleted, most likely because
    // the browser is running".
    if (stayed > 0)
      Skipped.push_back({profile.cache,
                         Decimal(static_cast<std::int64_t>(stayed)) +
                             L" files could not be deleted, most likely because the browser is running",
                         profile.Source()});
  }
}

}  // namespace orvane
