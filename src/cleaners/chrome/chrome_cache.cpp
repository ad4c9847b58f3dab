#include "cleaners/chrome/chrome_cleaners.h"

#include "cleaners/folder_walk.h"
#include "base/text.h"
#include "platform/ports.h"

namespace orvane {

chrome_cache::chrome_cache() : chrome_base(L"chrome Cache", L"Clears the chrome cache", L"chrome.exe", L"chrome") {}

// The walk goes through every subfolder, so today's "Cache\Cache_Data" is covered too.
void chrome_cache::Scan(bool) {
  Items.clear();
  Skipped.clear();
  if (!Profile.found) return;
  WalkFolder(*CurrentPorts().files, Profile.path + L"\\Cache\\", {L"*.*"}, WalkOptions{true, false}, &Items);
}

void chrome_cache::Clean() {
  Skipped.clear();
  if (!Profile.found) return;
  const std::wstring folder = Profile.path + L"\\Cache\\";
  const std::size_t stayed = WalkFolder(*CurrentPorts().files, folder, {L"*.*"}, WalkOptions{true, true}, nullptr);
  if (stayed > 0)
    Skipped.push_back({folder, Decimal(static_cast<std::int64_t>(stayed)) +
                                   L" files could not be deleted, most likely because the browser is running"});
}

}  // namespace orvane
