#pragma once
// The browser cleaners a repair runs for the problems of the browser sections: per section
// and selected browser one cleaner, in the order Internet Explorer, Firefox, Chrome. Each
// runs once per repair run; later problems of the section reuse its outcome.
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "cleaners/browser_run.h"
#include "core/notice_observer.h"
#include "platform/ports.h"
#include "scan/browser.h"

namespace orvane {

// The cleaner of a browser: removes every trace of the section's kind; false when some trace
// could not be removed. When what stayed belongs to known browser profiles only, their
// sources ("<browser>, profile <name>") are appended to `failed_sources`; left empty, the
// failure holds for every trace of the section. A cleaner that deletes files one by one puts
// their full paths in `removed_files`, and ends early, not clean, once `stop` is set.
using SectionCleaner = std::function<bool(int section, std::vector<std::wstring>* failed_sources,
                                          std::vector<std::wstring>* removed_files, const std::atomic<bool>* stop)>;
using BrowserCleaners = std::array<SectionCleaner, kBrowserCount>;

// The cleaner families of the product, on the given ports and the repair's browser run; what
// they skip (a locked database) is told to `notices`. Both must outlive the cleaners.
BrowserCleaners DefaultBrowserCleaners(const Ports& ports, BrowserRun& run, NoticeObserver& notices);

class BrowserCleaning {
 public:
  // selection: "1" (clean) or "0" per browser, as the engine's BrowserSelection.
  BrowserCleaning(BrowserCleaners cleaners, std::vector<std::wstring> selection);
  ~BrowserCleaning() { Stop(); }
  BrowserCleaning(const BrowserCleaning&) = delete;
  BrowserCleaning& operator=(const BrowserCleaning&) = delete;

  // Runs the section's cleaners while the repair goes on with other work, each browser's on a
  // thread of its own; CleanSection of that section waits for them. Once only, and before the
  // section's own CleanSection.
  void StartAhead(int section);
  // Runs the section's cleaners that have not run in this repair yet; true when every one
  // of them, now or earlier, removed all its traces. An exception counts as a failure.
  bool CleanSection(int section);
  // Ends a section started ahead early (a stopped repair) and waits for it.
  void Stop();
  // True once every cleaner the section needs has run in this repair (at once when it needs
  // none): what the section's traces name is gone or stays, whatever comes after.
  bool HasRun(int section) const;
  // After CleanSection: whether the traces of the problem titled `title` are gone. A failure
  // tied to browser profiles keeps back only the problems whose title names one of them.
  bool TraceRemoved(int section, const std::wstring& title) const;
  // After CleanSection: whether a cleaner of the section deleted the file at `path` (the
  // same text as the cleaner's listing gives).
  bool FileRemoved(int section, const std::wstring& path) const;

 private:
  enum class State { NotRun, Clean, Failed };
  bool RunCleaners(int section);
  State RunCleaner(int section, Browser browser);
  void WaitForAhead(int section);
  void JoinAhead();

  BrowserCleaners cleaners_;
  std::vector<std::wstring> selection_;
  std::array<std::array<State, kBrowserCount>, 5> state_{};  // by section from 17, then browser
  std::array<std::vector<std::wstring>, 5> failed_titles_;  // by section: titles of the profiles left
  std::array<bool, 5> failed_whole_{};                      // by section: a failure of no known profile
  std::array<std::unordered_set<std::wstring>, 5> removed_files_;  // by section
  mutable std::mutex mutex_;  // the four above, while a section runs ahead
  int ahead_section_ = -1;
  std::vector<std::thread> ahead_;
  std::atomic<bool> stop_{false};
};

}  // namespace orvane
