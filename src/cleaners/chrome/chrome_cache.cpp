#include "cleaners/chrome/chrome_cleaners.h"

#include "cleaners/folder_walk.h"
#include "base/text.h"
#include "platform/ports.h"

namespace orvane {

chrome_cache::chrome_cache(const Ports& ports) : chrome_base(ports, L"chrome Cache", L"Clears the chrome cache", L"chrome.exe", L"chrome") {}

// The walk goes through every subfolder, so today's "Cache\Cache_Data" is covered too.
void chrome_cache::Scan(bool) {
  Items.clear();
  Skipped.clear();
  if (!Profile.found) return;
  WalkFolder(*ports_.files, Profile.path + L"\\Cache\\", {L"*.*"}, WalkOptions{true, false}, &Items);
}

void chrome_cache::Clean() {
  Skipped.clear();
  if (!Profile.found) return;
  const std::wstring folder = Profile.path + L"\\Cache\\";
  const std::size_t stayed = WalkFolder(*ports_.files, folder, {L"*.*"}, WalkOptions{true, true}, nullptr);
  if (stayed > 0)
    Skipped.push_back({folder, Decimal(static_cast<std::int64_t>(stayed)) +
                                   L" files could not be deleted, most likely because the browser is running"});
}

}  // namespace orvane
