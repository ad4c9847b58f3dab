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
    cleaners[static_cast<int>(browser)] = [ports, browser](int section, std::vector<std::wstring>* failed_sources) {
      std::vector<SkippedDatabase> skipped;
      const bool complete = CleanBrowserSection(ports, browser, section, &skipped);
      bool every_source_known = true;
      for (const SkippedDatabase& s : skipped) {
        if (ports.sink) ports.sink->Notice(SkippedNotice(browser, s));
        every_source_known = every_source_known && !s.source.empty();
      }
      if (every_source_known)
        for (const SkippedDatabase& s : skipped) failed_sources->push_back(s.source);
      return complete;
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
      std::vector<std::wstring> sources;
      try {
        ok = cleaners_[b] && cleaners_[b](section, &sources);
      } catch (...) {
        ok = false;  // the next browser still runs
        sources.clear();
      }
      state = ok ? State::Clean : State::Failed;
      const std::size_t s = static_cast<std::size_t>(section - kFirstBrowserSection);
      if (!ok && sources.empty()) failed_whole_[s] = true;
      if (!ok)
        for (const std::wstring& source : sources)
          failed_titles_[s].push_back(SourceTitle(BrowserSectionLabel(section), source));
    }
    if (state == State::Failed) clean = false;
  }
  return clean;
}

bool BrowserCleaning::TraceRemoved(int section, const std::wstring& title) const {
  if (!IsBrowserSection(section)) return true;
  const std::size_t s = static_cast<std::size_t>(section - kFirstBrowserSection);
  if (failed_whole_[s]) return false;
  for (const std::wstring& failed : failed_titles_[s])
    if (failed == title) return false;
  return true;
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
