#pragma once
// The worker that runs the selected sections in index order.
#include <array>
#include <string>
#include <vector>

#include "base/worker_thread.h"
#include "scan/scan_context.h"
#include "scan/scan_observer.h"
#include "scan/scan_plan.h"

namespace orvane {

class CRegistryScanThread {
 public:
  // The ports and the observer must outlive the thread, which reports to the observer.
  CRegistryScanThread(const SectionFlags& flags, CErrorListEx* target, const Ports& ports, ScanObserver& observer,
                      ScanPacing& pacing, SectionCounters& counters, const ScanCheckers& checkers);
  ~CRegistryScanThread();  // waits for the thread

  void Start();
  // Clears Running and the finder's stop flag, then waits without limit for the end.
  void Stop();
  void Wait();
  bool IsRunning() const { return Context.IsRunning(); }

  SectionFlags Flags;
  CScanContext Context;
  std::vector<std::wstring> BrowserSelection;
  CErrorListEx* Target;

 private:
  void Run();
  void RunSection(int section, int ordinal);
  bool StepSelected(const ScanStep& step) const;

  Ports ports_;
  SectionCounters& counters_;
  const ScanCheckers& checkers_;
  WorkerThread thread_;
};

}  // namespace orvane
