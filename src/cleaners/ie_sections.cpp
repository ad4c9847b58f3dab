#include <memory>

#include "cleaners/browser_sections.h"
#include "cleaners/ie_cleaners.h"
#include "cleaners/junk_item.h"
#include "platform/ports.h"

namespace orvane {
namespace {

template <typename Cleaner>
std::unique_ptr<ie_base> Make(UrlCachePort& cache) {
  return std::make_unique<Cleaner>(cache);
}

struct IeCleanerOfSection {
  int section;
  std::unique_ptr<ie_base> (*make)(UrlCachePort&);
};

// Typed addresses and form data (sections 20 and 21) have no cleaner here: for this browser
// they are the TypedURLs registry values, checked and repaired as registry problems.
const IeCleanerOfSection kIeCleaners[] = {
    {17, Make<ie_cookies>},
    {18, Make<ie_history>},
    {19, Make<ie_cache>},
};

std::unique_ptr<ie_base> IeCleaner(int section, UrlCachePort& cache) {
  for (const IeCleanerOfSection& c : kIeCleaners)
    if (c.section == section) return c.make(cache);
  return nullptr;
}

}  // namespace

void ScanIeSection(CScanContext& context, int section) {
  UrlCachePort* cache = CurrentPorts().url_cache;
  if (cache == nullptr) return;
  std::unique_ptr<ie_base> cleaner = IeCleaner(section, *cache);
  if (!cleaner) return;
  cleaner->ScanWithoutFlag();
  cleaner->FillDisplayList();
  const std::wstring label = BrowserSectionLabel(section);
  JunkItemTexts texts;
  for (const std::wstring& item : cleaner->DisplayItems) AddJunkItem(context, label, item, label, texts);
}

bool CleanIeSection(int section) {
  UrlCachePort* cache = CurrentPorts().url_cache;
  std::unique_ptr<ie_base> cleaner = cache ? IeCleaner(section, *cache) : nullptr;
  if (!cleaner) return cache != nullptr;  // nothing of this browser's in the section
  return cleaner->Clean();
}

}  // namespace orvane
