#pragma once
// The scan use case: runs the selected sections on a worker thread into the engine's scan
// list and counters, reporting to the caller's observer.
#include <memory>
#include <string>

#include "scan/scan_observer.h"
#include "scan/scan_pacing.h"
#include "scan/scan_plan.h"
#include "scan/scan_thread.h"

namespace orvane {

class CPelluraEngine;

class ScanUseCase {
 public:
  // The engine owns this; pacing decides the pauses of the scans.
  ScanUseCase(CPelluraEngine& engine, ScanPacing& pacing, const ScanCheckers& checkers);
  ~ScanUseCase();  // stops a scan under way
  ScanUseCase(const ScanUseCase&) = delete;
  ScanUseCase& operator=(const ScanUseCase&) = delete;

  // Starts a scan of the flagged sections on a worker thread and returns at once; a running
  // scan or repair is stopped first. The observer must outlive the scan.
  void Start(const SectionFlags& flags, ScanObserver& observer);
  // Asks the scan to end and waits for its thread.
  void Stop();
  bool IsRunning() const;
  // Blocks until the current scan thread (if any) has ended.
  void Wait();
  // The date of the last scan started, as stored in the settings ("Not scanned yet" before).
  const std::wstring& LastScanDate() const { return last_scan_date_; }

 private:
  CPelluraEngine& engine_;
  ScanPacing* pacing_;
  const ScanCheckers& checkers_;
  std::wstring last_scan_date_;
  std::unique_ptr<CRegistryScanThread> thread_;
};

}  // namespace orvane
