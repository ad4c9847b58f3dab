#pragma once
// The repair use case: repairs the problems of the engine's scan list on a worker thread,
// reporting to the caller's observer. The windows and the console tool start a repair of a
// selection the same way: the unselected problems are kept, the rest repaired.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "repair/repair_observer.h"
#include "repair/repair_pacing.h"
#include "repair/repair_thread.h"

namespace orvane {

class CPelluraEngine;

class RepairUseCase {
 public:
  explicit RepairUseCase(CPelluraEngine& engine);  // the engine owns this
  ~RepairUseCase();  // stops a repair under way
  RepairUseCase(const RepairUseCase&) = delete;
  RepairUseCase& operator=(const RepairUseCase&) = delete;

  // Starts a repair of the problems whose flag is true (one flag per problem of the scan list,
  // in list order) and returns at once: the repair thread first moves the others to the ignored
  // problems, without telling of the count. What the Repair button of the results window and
  // the console's repair do. The observer must outlive the repair; the scan list is the
  // thread's until the repair has ended.
  void StartSelected(const std::vector<bool>& selection, RepairObserver& observer);
  // Starts repairing the first `count` problems of the scan list on a worker thread and
  // returns at once; `before` runs first on that thread. A running scan is stopped and
  // waited for first.
  void Start(std::int32_t count, RepairObserver& observer, std::function<void()> before = nullptr);
  // Asks the repair to end after the problem under way and waits for its thread.
  void Stop();
  // Asks the same and returns at once; the completion is reported as after every run.
  void RequestStop();
  bool IsRunning() const;
  void Wait();
  // What the last repair did (nothing before the first); complete once Wait has returned.
  const RepairOutcome& Outcome() const;
  // The current (or last) repair thread; null before the first repair.
  CRepairErrorsThread* Thread() { return thread_.get(); }
  // The pauses of the repairs started from now on; without this call repairs do not pause.
  void SetPacing(RepairPacing& pacing) { pacing_ = &pacing; }

 private:
  CPelluraEngine& engine_;
  NoRepairPacing no_pacing_;
  RepairPacing* pacing_ = &no_pacing_;
  std::unique_ptr<CRepairErrorsThread> thread_;
};

}  // namespace orvane
