#pragma once
// The worker that repairs the problems of the scan list: for each one a backup record (and,
// for shortcuts and junk files, the file itself in the set's copy folder) goes to the disk
// first, then the problem's action is carried out. A problem whose action fails, or whose
// backup cannot be made, is not counted as repaired and is kept with the ignored problems.
// When the run ends, even stopped, the folders its deletions of junk emptied go
// (repair/emptied_folders.h). A stopped run keeps the problems it never reached with the
// ignored problems too, as a repair keeps the unselected ones: nothing chosen is lost.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/worker_thread.h"
#include "core/registry_item.h"
#include "platform/ports.h"
#include "repair/browser_cleaning.h"
#include "repair/repair_observer.h"
#include "repair/repair_pacing.h"
#include "scan/error_list.h"
#include "scan/sections.h"

namespace orvane {

// Records are written and flushed for this many problems at a time, before any of them is
// removed: one flush per batch and set.
constexpr std::size_t kRepairBatchSize = 1024;

struct NotRepaired {
  std::wstring display;  // the problem as the progress window names it
  std::wstring why;
  std::int32_t section = 0;
  std::wstring line;     // its line for the unresolved-problems file; "" when it cannot be kept
};

struct RepairOutcome {
  std::int32_t handled = 0;
  std::int32_t repaired = 0;
  bool stopped = false;         // a stop request ended the run before its last problem
  std::int32_t unreached = 0;   // problems a stopped run never reached: kept as ignored
  std::vector<NotRepaired> not_repaired;
  std::vector<std::wstring> sets;  // index files of the backup sets this run opened, in order
};

// "%s\%s\%s" of root, key and value for a value; root and key for a key; the path for a file
// or the recycle bin; "" for anything else.
std::wstring RepairDisplayText(const CError& problem);

class CRepairErrorsThread {
 public:
  // The observer must outlive the thread.
  CRepairErrorsThread(const Ports& ports, RepairObserver& observer, SectionCounters& counters,
                      CRegistryItemListEx& repaired_entries, RepairPacing& pacing, BrowserCleaners cleaners);
  ~CRepairErrorsThread();  // waits for the thread
  CRepairErrorsThread(const CRepairErrorsThread&) = delete;
  CRepairErrorsThread& operator=(const CRepairErrorsThread&) = delete;

  void Start();
  // Clears Running and waits without limit: the current problem is finished first, a pause
  // is cut short.
  void Stop();
  // Clears Running and returns at once; the run ends after the current problem.
  void RequestStop();
  void Wait();
  bool IsRunning() const { return Running.load() != 0; }
  // What the run did; read it once Wait has returned.
  const RepairOutcome& Outcome() const { return outcome_; }

  // Set before Start.
  // Runs first on the repair thread, before the problems are read: the set-up that may take
  // long (kept problems moved to their file, the repair log read) stays off the caller's thread.
  std::function<void()> Prelude;
  CErrorListEx* Problems = nullptr;  // not owned
  std::atomic<std::uint8_t> Running{0};
  std::int32_t Limit = 0;
  std::vector<std::wstring> BrowserSelection;  // "1" or "0" for IE, Firefox, Chrome
  std::size_t BatchSize = kRepairBatchSize;

 private:
  void Run();

  std::atomic<bool> waited_{true};  // no run under way: Wait has returned, or none started

  Ports ports_;
  RepairObserver* observer_;
  SectionCounters* counters_;
  CRegistryItemListEx* repaired_entries_;
  RepairPacing* pacing_;
  BrowserCleaners cleaners_;
  RepairOutcome outcome_;
  WorkerThread thread_;
};

}  // namespace orvane
