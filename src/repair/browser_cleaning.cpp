/*
 * Runs each browser section's cleaners at most once per repair, one cleaner per selected browser
 * that handles the section, and records each outcome in a section-by-browser table. A section can
 * be started ahead on worker threads, one per browser except Internet Explorer; CleanSection joins
 * those threads before it runs whatever is still NotRun on the calling thread. Failures are kept
 * either as whole-section failures or as profile titles, and files a cleaner deleted are kept per
 * section. TraceRemoved and FileRemoved read these results.
 */
#include "repair/browser_cleaning.h"

#include "cleaners/browser_sections.h"
#include "scan/browser_table.h"
#include "scan/sections.h"

namespace orvane {
namespace {

constexpr int kFirstBrowserSection = static_cast<int>(Section::InternetCookies);

// Maps InternetCookies to row 0 and the following browser sections to rows up to 4 of the
// five-wide arrays; callers check IsBrowserSection first.
std::size_t RowOf(int section) { return static_cast<std::size_t>(section - kFirstBrowserSection); }

// Internet Explorer's cleaners share one cache index with each other, so they keep to the
// repair's own thread.
bool RunsAhead(Browser browser) { return browser != Browser::InternetExplorer; }

}  // namespace

BrowserCleaners DefaultBrowserCleaners(const Ports& ports, BrowserRun& run, NoticeObserver& notices) {
  BrowserCleaners cleaners;
  // Each lambda copies ports but holds run and notices by reference, so both must outlive the
  // returned cleaners.
  for (Browser browser : kBrowsers)
    cleaners[static_cast<int>(browser)] = [ports, &run, browser, &notices](int section,
                                                                           std::vector<std::wstring>* failed_sources,
                                                                           std::vector<std::wstring>* removed_files,
                                                                           const std::atomic<bool>* stop) {
      std::vector<SkippedDatabase> skipped;
      const bool complete = CleanBrowserSection(ports, run, browser, section, &skipped, stop, removed_files);
      // A clean cut short by a stopped repair has nothing to tell about the browser.
      if (stop && stop->load()) return complete;
      bool every_source_known = true;
      for (const SkippedDatabase& s : skipped) {
        notices.Notice(SkippedNotice(browser, s));
        every_source_known = every_source_known && !s.source.empty();
      }
      // If any skipped database has no source, failed_sources stays empty, which RunCleaner
      // records as a failure of the whole section.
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

void BrowserCleaning::Stop() {
  // stop_ is set before the join, so cleaners that watch it end early instead of running to
  // completion; the destructor calls this too.
  stop_.store(true);
  JoinAhead();
}

void BrowserCleaning::JoinAhead() {
  for (std::thread& thread : ahead_)
    if (thread.joinable()) thread.join();
}

void BrowserCleaning::StartAhead(int section) {
  // After the first call ahead_section_ is set, so any later call, for any section, does nothing.
  if (!IsBrowserSection(section) || ahead_section_ >= 0) return;
  ahead_section_ = section;
  // A cache cleaner mostly waits for its deletes; two of them side by side keep both cores
  // and the file system busy.
  for (Browser browser : kBrowsers)
    if (BrowserSelected(selection_, browser) && BrowserCleansSection(browser, section) && RunsAhead(browser))
      ahead_.emplace_back([this, section, browser] { RunCleaner(section, browser); });
}

void BrowserCleaning::WaitForAhead(int section) {
  if (section == ahead_section_) JoinAhead();
}

bool BrowserCleaning::CleanSection(int section) {
  if (!IsBrowserSection(section)) return true;
  // Joining first ensures the ahead cleaners have stored their states, so RunCleaners reuses those
  // outcomes instead of running those browsers again.
  WaitForAhead(section);
  return RunCleaners(section);
}

bool BrowserCleaning::RunCleaners(int section) {
  bool clean = true;
  for (Browser browser : kBrowsers) {
    if (!BrowserSelected(selection_, browser) || !BrowserCleansSection(browser, section)) continue;
    if (RunCleaner(section, browser) == State::Failed) clean = false;
  }
  return clean;
}

BrowserCleaning::State BrowserCleaning::RunCleaner(int section, Browser browser) {
  const std::size_t s = RowOf(section);
  const int b = static_cast<int>(browser);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock is released while the cleaner runs, so threads of different browsers can clean side
    // by side; only the shared tables change under the lock.
    if (state_[s][b] != State::NotRun) return state_[s][b];
  }
  bool ok = false;
  std::vector<std::wstring> sources;
  std::vector<std::wstring> removed;
  try {
    // A browser with no cleaner counts as a failure of the whole section.
    ok = cleaners_[b] && cleaners_[b](section, &sources, &removed, &stop_);
  } catch (...) {
    ok = false;  // the next browser still runs
    sources.clear();
  }
  const State state = ok ? State::Clean : State::Failed;
  std::lock_guard<std::mutex> lock(mutex_);
  state_[s][b] = state;
  // A failure with no sources holds for every trace of the section; a failure with sources holds
  // back only the titles built from them.
  if (!ok && sources.empty()) failed_whole_[s] = true;
  if (!ok)
    for (const std::wstring& source : sources)
      failed_titles_[s].push_back(SourceTitle(BrowserSectionLabel(section), source));
  for (std::wstring& path : removed) removed_files_[s].insert(std::move(path));
  return state;
}

bool BrowserCleaning::TraceRemoved(int section, const std::wstring& title) const {
  if (!IsBrowserSection(section)) return true;
  const std::size_t s = RowOf(section);
  std::lock_guard<std::mutex> lock(mutex_);
  // A failed title must equal the problem title exactly, as built by SourceTitle from the section
  // label and the source.
  if (failed_whole_[s]) return false;
  for (const std::wstring& failed : failed_titles_[s])
    if (failed == title) return false;
  return true;
}

bool BrowserCleaning::FileRemoved(int section, const std::wstring& path) const {
  if (!IsBrowserSection(section)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return removed_files_[RowOf(section)].count(path) != 0;
}

bool BrowserCleaning::HasRun(int section) const {
  if (!IsBrowserSection(section)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  for (Browser browser : kBrowsers) {
    if (!BrowserSelected(selection_, browser) || !BrowserCleansSection(browser, section)) continue;
    // Browsers that are not selected, or that do not handle the section, are not counted, so a
    // section no browser needs reports true.
    if (state_[RowOf(section)][static_cast<int>(browser)] == State::NotRun) return false;
  }
  return true;
}

}  // namespace orvane
