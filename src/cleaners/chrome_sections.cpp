/*
 * Maps section numbers to the Chrome cleaner that serves them, building a fresh cleaner for each
 * scan or clean call. Scan results go to AddBrowserItems. Clean reports the skipped databases,
 * either into the caller's vector or as a notice.
 */
#include <memory>

#include "cleaners/browser_sections.h"
#include "cleaners/browser_section_run.h"
#include "cleaners/chrome/chrome_cleaners.h"

namespace orvane {
namespace {

struct ChromeSectionCleaner {
  int section;
  std::unique_ptr<chrome_base> (*make)();
  bool lists_items_only;  // its scan fills Items; the section copies them for display
};

template <class T>
std::unique_ptr<chrome_base> Make() {
  return std::make_unique<T>();
}

// Each row pairs a section number with a factory; CleanerOf returns the first row with that
// number, or null if there is none.
const ChromeSectionCleaner kCleaners[] = {
    {17, Make<chrome_cookies>, false},
    {18, Make<chrome_history>, false},
    {19, Make<chrome_cache>, true},
    {20, Make<chrome_typedurl>, false},
    {21, Make<chrome_autocomplete>, false},
};

const ChromeSectionCleaner* CleanerOf(int section) {
  for (const auto& c : kCleaners)
    if (c.section == section) return &c;
  return nullptr;
}

}  // namespace

void ScanChromeSection(CScanContext& context, int section) {
  const ChromeSectionCleaner* entry = CleanerOf(section);
  // A section with no row adds nothing.
  if (!entry) return;
  std::unique_ptr<chrome_base> cleaner = entry->make();
  cleaner->ScanWithFlag();
  if (entry->lists_items_only) cleaner->FillDisplayList();
  AddBrowserItems(context, section, L"Chrome", cleaner->DisplayItems, cleaner->Skipped);
}

bool CleanChromeSection(int section, std::vector<SkippedDatabase>* skipped) {
  const ChromeSectionCleaner* entry = CleanerOf(section);
  // An unknown section counts as cleaned completely.
  if (!entry) return true;
  std::unique_ptr<chrome_base> cleaner = entry->make();
  cleaner->Clean();
  if (skipped) skipped->insert(skipped->end(), cleaner->Skipped.begin(), cleaner->Skipped.end());
  // The result is complete only when no database was skipped, and it is computed the same way
  // whether or not skipped is null.
  return cleaner->Skipped.empty();
}

bool CleanChromeSection(int section) {
  std::vector<SkippedDatabase> skipped;
  const bool complete = CleanChromeSection(section, &skipped);
  NoticeSkipped(L"Chrome", skipped);
  return complete;
}

}  // namespace orvane
