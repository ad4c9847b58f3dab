/*
 * Writes the HTML report of the shared error list in one of three ways. Write puts it into the
 * report folder directly. StartWrite does the same through a WorkerJob whose result FinishWrite
 * collects. WriteTo writes to a given path under a header stamped with the local time. Opening
 * needs the shell port.
 */
#include "engine/report.h"

#include "core/report_folder.h"

namespace orvane {

ScanReportResult ReportUseCase::Write() { return WriteScanReport(ports_, list_, version_, release_date_); }

bool ReportUseCase::StartWrite(ReportObserver& observer) {
  return job_.Start([this] { return Write(); }, [&observer] { observer.ReportWritten(); });
}

ScanReportResult ReportUseCase::FinishWrite() { return job_.Finish(); }

bool ReportUseCase::WriteTo(const std::wstring& path) {
  const ReportHeader header{version_, release_date_, ports_.clock->ToLocal(ports_.clock->SecondsSinceEpoch())};
  return WriteReportFile(*ports_.files, path, list_, header);
}

bool ReportUseCase::Open(const std::wstring& path) { return ports_.shell && ports_.shell->OpenWithShell(path); }

void ReportUseCase::OpenFolder() {
  if (ports_.shell) OpenReportFolder(*ports_.shell);
}

}  // namespace orvane
