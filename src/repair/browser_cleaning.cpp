#include "repair/browser_cleaning.h"

#include "cleaners/browser_sections.h"
#include "scan/sections.h"

namespace orvane {
namespace {

constexpr int kFirstBrowserSection = static_cast<int>(Section::InternetCookies);  // 17
constexpr int kLastBrowserSection = static_cast<int>(Section::Autocomplete);      // 21

// Which browser cleans which section: Internet Explorer's typed addresses and form data
// (20, 21) are registry problems that the repair removes by their own action.
constexpr bool kCleans[5][kBrowserCount] = {
    //  IE     Firefox Chrome
    {true, true, true},    // 17 cookies
    {true, true, true},    // 18 history
    {true, true, true},    // 19 cache
    {false, true, true},   // 20 typed addresses
    {false, true, true},   // 21 autocomplete
};

}  // namespace

BrowserCleaners DefaultBrowserCleaners() {
  // The one-argument cleans post what they skip (a locked database) as notices.
  return {[](int section) { return CleanIeSection(section); },
          [](int section) { return CleanFirefoxSection(section); },
          [](int section) { return CleanChromeSection(section); }};
}

bool IsBrowserSection(int section) {
  return section >= kFirstBrowserSection && section <= kLastBrowserSection;
}

bool BrowserCleansSection(int browser, int section) {
  return IsBrowserSection(section) && browser >= 0 && browser < kBrowserCount &&
         kCleans[section - kFirstBrowserSection][browser];
}

BrowserCleaning::BrowserCleaning(BrowserCleaners cleaners, std::vector<std::wstring> selection)
    : cleaners_(std::move(cleaners)), selection_(std::move(selection)) {
  for (auto& row : state_) row.fill(State::NotRun);
}

bool BrowserCleaning::CleanSection(int section) {
  if (!IsBrowserSection(section)) return true;
  bool clean = true;
  for (int browser = 0; browser < kBrowserCount; ++browser) {
    bool selected = static_cast<std::size_t>(browser) < selection_.size() && selection_[browser] == L"1";
    if (!selected || !BrowserCleansSection(browser, section)) continue;
    State& state = state_[section - kFirstBrowserSection][browser];
    if (state == State::NotRun) {
      bool ok = false;
      try {
        ok = cleaners_[browser] && cleaners_[browser](section);
      } catch (...) {
        ok = false;  // the next browser still runs
      }
      state = ok ? State::Clean : State::Failed;
    }
    if (state == State::Failed) clean = false;
  }
  return clean;
}

}  // namespace orvane
