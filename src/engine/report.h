#pragma once
// The HTML report of the scan list: written into the report folder (or to a file the caller
// names), and opened with the shell as a double click would.
#include <string>

#include "base/worker_job.h"
#include "platform/ports.h"
#include "reports/scan_report.h"  // ScanReportResult: where the report went, or why it did not
#include "scan/error_list.h"

namespace orvane {

// Hears the end of a report started by StartWrite, on the worker's thread.
class ReportObserver {
 public:
  virtual ~ReportObserver() = default;
  virtual void ReportWritten() = 0;
};

class ReportUseCase {
 public:
  // The list and the version texts are the engine's; they must outlive this object.
  ReportUseCase(const Ports& ports, const CErrorListEx& list, const std::wstring& version,
                const std::wstring& release_date)
      : ports_(ports), list_(list), version_(version), release_date_(release_date) {}
  ReportUseCase(const ReportUseCase&) = delete;
  ReportUseCase& operator=(const ReportUseCase&) = delete;

  // Writes the report of the scan list into the report folder under the machine-wide
  // application-data folder. Call it while no scan or repair runs.
  ScanReportResult Write();
  // The same on a worker thread: false (nothing started) while one is written. The scan list
  // must not change until FinishWrite; the observer hears the end, from the worker, and must
  // outlive it.
  bool StartWrite(ReportObserver& observer);
  // True from StartWrite until the worker has written the report (its report included).
  bool Writing() const { return job_.Busy(); }
  // Waits for the worker and returns where the report went, or why it did not.
  ScanReportResult FinishWrite();
  // Writes the same report to `path`; false when it could not be written.
  bool WriteTo(const std::wstring& path);
  // Opens a written report (or any file or folder) with the shell; false when it could not.
  bool Open(const std::wstring& path);
  // Opens the report folder; nothing happens when it cannot be determined.
  void OpenFolder();

 private:
  Ports ports_;
  const CErrorListEx& list_;
  const std::wstring& version_;
  const std::wstring& release_date_;
  WorkerJob<ScanReportResult> job_;  // StartWrite's report
};

}  // namespace orvane
