#pragma once
// The ignored problems ("unresolvederrors.dat"), left out of a repair by the user or kept after
// a failed one: the scan list moves to and from the file, and whoever listens to the count (the
// main window) hears of every change of IgnoredErrorsCount.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/worker_job.h"
#include "platform/ports.h"
#include "repair/ignored_problems_file.h"

namespace orvane {

// Hears the end of a move started by StartIgnoreAll, on the worker's thread.
class IgnoreObserver {
 public:
  virtual ~IgnoreObserver() = default;
  virtual void ProblemsIgnored() = 0;
};

class IgnoredProblems {
 public:
  // `results` is the engine's scan list and counters; `count_changed` is called (when set) on
  // the calling thread after every change of the ignored count.
  IgnoredProblems(const Ports& ports, ScanResults results, const std::function<void()>& count_changed)
      : ports_(ports), results_(results), count_changed_(count_changed) {}
  IgnoredProblems(const IgnoredProblems&) = delete;
  IgnoredProblems& operator=(const IgnoredProblems&) = delete;

  // Only the kept problems of the sections the list covers are replaced (SectionCounter::Covered).
  // Moves every problem whose flag is false (one flag per problem, in list order; problems
  // past the end of the flags count as unselected) from the scan list to the file.
  std::int32_t IgnoreUnselectedProblems(const std::vector<bool>& selection);
  // The same without telling of the count, for the repair thread: the windows hear of it when
  // the repair completes.
  std::int32_t IgnoreUnselectedQuietly(const std::vector<bool>& selection);
  // Moves every problem of the scan list.
  std::int32_t IgnoreAllProblems();
  // The same on a worker thread, for a list long enough to keep the windows waiting: false
  // (nothing started) while a move runs. Nothing may touch the scan list until FinishIgnore;
  // the observer hears the end, from the worker, and must outlive it.
  bool StartIgnoreAll(IgnoreObserver& observer);
  // True from StartIgnoreAll until the worker has moved the list (its report included).
  bool Ignoring() const { return job_.Busy(); }
  // On the calling thread: waits for the worker, tells of the new count and returns the
  // number written (0 when no move was started).
  std::int32_t FinishIgnore();
  // After a scan that found nothing: forgets the kept problems of the sections it covered.
  void Clear();
  // The count the main window shows, as the setting holds it ("" before the first).
  std::wstring CountText() const;
  // Replaces the scan list by the file's problems (see ReadIgnoredProblemsFile).
  LoadedProblems Load();

 private:
  std::int32_t Move(const std::function<bool(std::size_t)>& stays);
  std::int32_t MoveQuietly(const std::function<bool(std::size_t)>& stays);
  void NotifyCountChanged();

  Ports ports_;
  ScanResults results_;
  const std::function<void()>& count_changed_;
  WorkerJob<std::int32_t> job_;  // StartIgnoreAll's move: how many problems it wrote
};

}  // namespace orvane
