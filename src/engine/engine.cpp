/*
 * Constructs the engine from its ports, wiring each use case to the shared scan list, counters and
 * texts, and stops the worker threads before the members go.
 */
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

// Members are built in declaration order, not this list's order, so browser_run_ and
// listing_ahead_ exist before DefaultCheckers takes references to them. report_ and support_ are
// built before the body fills product_version_ and release_date_.
CPelluraEngine::CPelluraEngine(const Ports& ports, ScanPacing& pacing, std::optional<ScanCheckers> checkers)
    : ports_(ports),
      checkers_(checkers ? std::move(*checkers) : DefaultCheckers(browser_run_, listing_ahead_)),
      finder_(*ports.files),
      ignored_(ports_, ScanResults{scan_list_, counters_}, ProblemCountChanged),
      restore_(ports_),
      report_(ports_, scan_list_, product_version_, release_date_),
      startup_(ports_),
      uninstall_(ports_),
      support_(ports_, product_version_),
      settings_(ports_, scheduled_task_),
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
  // Repair and scan are stopped first, while every member still exists.
  repair_.Stop();
  scan_.Stop();
  // The update threads end with update_, before anything they report to can go.
}

}  // namespace orvane
