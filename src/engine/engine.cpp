#include "engine/engine.h"

#include "core/settings.h"
#include "core/version_info.h"

namespace orvane {

const wchar_t kNotScannedYet[] = L"Not scanned yet";

namespace {

std::wstring ProgramFile(FilePort& files) {
  std::wstring program = files.ModuleFileName();
  if (program.size() > 260) program.resize(260);
  return program;
}

}  // namespace

CPelluraEngine::CPelluraEngine(const Ports& ports, ScanPacing& pacing, ScanCheckers checkers)
    : ports_(ports),
      checkers_(std::move(checkers)),
      finder_(*ports.files),
      scan_(*this, pacing, checkers_),
      repair_(*this),
      update_(ports, ProgramFile(*ports.files)) {
  const std::wstring program = ProgramFile(*ports_.files);
  CVersionInfo version(*ports_.versions, program);
  user_name_ = ports_.system ? ports_.system->UserName() : L"";
  scheduled_task_.account = user_name_;
  scheduled_task_.program = program;
  product_version_ = version.GetProductVersion();
  release_date_ = version.GetReleaseDate();
}

CPelluraEngine::~CPelluraEngine() {
  repair_.Stop();
  scan_.Stop();
  // The update threads end with update_, before anything they report to can go.
}

ScanReportResult CPelluraEngine::WriteScanReport() {
  return orvane::WriteScanReport(ports_, scan_list_, product_version_, release_date_);
}

}  // namespace orvane
