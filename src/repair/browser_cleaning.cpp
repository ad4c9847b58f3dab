#include "repair/browser_cleaning.h"

#include "cleaners/browser_sections.h"
#include "scan/browser_table.h"
#include "scan/sections.h"

namespace orvane {
namespace {

constexpr int kFirstBrowserSection = static_cast<int>(Section::InternetCookies);

}  // namespace

BrowserCleaners DefaultBrowserCleaners(const Ports& ports) {
  BrowserCleaners cleaners;
  for (Browser browser : kBrowsers)
    cleaners[static_cast<int>(browser)] = [ports, browser](int section) {
      return CleanBrowserSection(ports, browser, section);
    };
  return cleaners;
}

BrowserCleaning::BrowserCleaning(BrowserCleaners cleaners, std::vector<std::wstring> selection)
    : cleaners_(std::move(cleaners)), selection_(std::move(selection)) {
  for (auto& row : state_) row.fill(State::NotRun);
}

bool BrowserCleaning::CleanSection(int section) {
  if (!IsBrowserSection(section)) return true;
  bool clean = true;
  for (Browser browser : kBrowsers) {
    if (!BrowserSelected(selection_, browser) || !BrowserCleansSection(browser, section)) continue;
    const int b = static_cast<int>(browser);
    State& state = state_[section - kFirstBrowserSection][b];
    if (state == State::NotRun) {
      bool ok = false;
      try {
        ok = cleaners_[b] && cleaners_[b](section);
      } catch (...) {
        ok = false;  // the next browser still runs
      }
      state = ok ? State::Clean : State::Failed;
    }
    if (state == State::Failed) clean = false;
  }
  return clean;
}

bool BrowserCleaning::HasRun(int section) const {
  if (!IsBrowserSection(section)) return false;
  for (Browser browser : kBrowsers) {
    if (!BrowserSelected(selection_, browser) || !BrowserCleansSection(browser, section)) continue;
    if (state_[section - kFirstBrowserSection][static_cast<int>(browser)] == State::NotRun) return false;
  }
  return true;
}

}  // namespace orvane
