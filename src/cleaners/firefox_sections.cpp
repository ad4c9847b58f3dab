/*
 * Maps Firefox section numbers to cleaner factories and runs a freshly made cleaner for each scan
 * or clean of a section. Only the cache cleaner needs FillDisplayList after its scan before its
 * items are shown.
 */
#include <memory>

#include "cleaners/browser_sections.h"
#include "cleaners/browser_section_run.h"
#include "cleaners/firefox/firefox_cleaners.h"

namespace orvane {
namespace {

struct FirefoxSectionCleaner {
  int section;
  std::unique_ptr<firefox_base> (*make)();
  bool lists_items_only;  // its scan fills Items; the section copies them for display
};

template <class T>
std::unique_ptr<firefox_base> Make() {
  return std::make_unique<T>();
}

const FirefoxSectionCleaner kCleaners[] = {
    {17, Make<firefox_cookies>, false},
    {18, Make<firefox_history>, false},
    {19, Make<firefox_cache>, true},
    {20, Make<firefox_typedurl>, false},
    {21, Make<firefox_autocompletelist>, false},
};

const FirefoxSectionCleaner* CleanerOf(int section) {
  for (const auto& c : kCleaners)
    if (c.section == section) return &c;
  return nullptr;
}

}  // namespace

void ScanFirefoxSection(CScanContext& context, int section) {
  const FirefoxSectionCleaner* entry = CleanerOf(section);
  // A section without a Firefox cleaner adds nothing.
  if (!entry) return;
  std::unique_ptr<firefox_base> cleaner = entry->make();
  cleaner->ScanWithFlag();
  if (entry->lists_items_only) cleaner->FillDisplayList();
  AddBrowserItems(context, section, L"Firefox", cleaner->DisplayItems, cleaner->Skipped);
}

bool CleanFirefoxSection(int section, std::vector<SkippedDatabase>* skipped) {
  const FirefoxSectionCleaner* entry = CleanerOf(section);
  // A section without a Firefox cleaner counts as fully cleaned.
  if (!entry) return true;
  std::unique_ptr<firefox_base> cleaner = entry->make();
  cleaner->Clean();
  if (skipped) skipped->insert(skipped->end(), cleaner->Skipped.begin(), cleaner->Skipped.end());
  // The clean counts as complete only when the cleaner skipped no database; the skipped ones are
  // also appended to the caller's list when one is given.
  return cleaner->Skipped.empty();
}

bool CleanFirefoxSection(int section) {
  std::vector<SkippedDatabase> skipped;
  // Collects what was skipped and passes it to NoticeSkipped under the label "Firefox".
  const bool complete = CleanFirefoxSection(section, &skipped);
  NoticeSkipped(L"Firefox", skipped);
  return complete;
}

}  // namespace orvane
