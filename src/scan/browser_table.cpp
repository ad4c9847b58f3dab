/*
 * Lists the cleaner step each browser runs for each browser privacy section and answers lookups on
 * that table by linear search.
 */
#include "scan/browser_table.h"

namespace orvane {

const std::vector<BrowserSectionCleaner>& BrowserSectionCleaners() {
  using S = Section;
  using B = Browser;
  using K = StepKind;
  // Built once and never changed, so the row pointers that BrowserCleanerOf returns stay valid.
  static const std::vector<BrowserSectionCleaner> kTable = {
      {S::InternetCookies, B::InternetExplorer, K::CookieCleaner, true},
      {S::InternetCookies, B::Firefox, K::CookieCleaner, false},
      {S::InternetCookies, B::Chrome, K::CookieCleaner, false},
      {S::InternetHistory, B::InternetExplorer, K::HistoryCleaner, true},
      {S::InternetHistory, B::Firefox, K::HistoryCleaner, false},
      {S::InternetHistory, B::Chrome, K::HistoryCleaner, false},
      {S::InternetCache, B::InternetExplorer, K::CacheCleaner, true},
      {S::InternetCache, B::Firefox, K::CacheCleaner, true},
      {S::InternetCache, B::Chrome, K::CacheCleaner, true},
      {S::TypedUrls, B::Firefox, K::TypedUrlCleaner, false},
      {S::TypedUrls, B::Chrome, K::TypedUrlCleaner, false},
      {S::Autocomplete, B::Firefox, K::FormHistoryCleaner, false},
      {S::Autocomplete, B::Chrome, K::FormHistoryCleaner, false},
  };
  return kTable;
}

const BrowserSectionCleaner* BrowserCleanerOf(Browser browser, Section section) {
  for (const BrowserSectionCleaner& row : BrowserSectionCleaners())
    if (row.browser == browser && row.section == section) return &row;
  // No row for the pair, for example Internet Explorer with TypedUrls.
  return nullptr;
}

bool IsBrowserSection(int section) {
  // Relies on the browser sections being numbered contiguously from InternetCookies to
  // Autocomplete.
  return section >= static_cast<int>(Section::InternetCookies) && section <= static_cast<int>(Section::Autocomplete);
}

bool BrowserCleansSection(Browser browser, int section) {
  // The range check comes first, so only browser sections are cast to Section.
  return IsBrowserSection(section) && BrowserCleanerOf(browser, static_cast<Section>(section)) != nullptr;
}

const wchar_t* BrowserSectionLabel(int section) {
  static const wchar_t* const kLabels[] = {L"Internet Cookie", L"Internet History", L"Internet Cache",
                                           L"Typed url", L"Autocomplete"};
  // Indexes the labels by offset from InternetCookies; any other section gets an empty label.
  return IsBrowserSection(section) ? kLabels[section - static_cast<int>(Section::InternetCookies)] : L"";
}

}  // namespace orvane
