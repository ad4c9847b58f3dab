/*
 * Builds the table of checkers the scan plan dispatches to, one callback per step kind. Each
 * callback unpacks the step call's context, ports and step fields and passes them to the registry,
 * browser or junk-file scan that serves that kind.
 */
#include "engine/default_checkers.h"

#include "cleaners/browser_sections.h"
#include "cleaners/junk_file_scan.h"
#include "cleaners/recycle_bin_scan.h"
#include "cleaners/temp_folder_scan.h"
#include "scan/activex_checks.h"
#include "scan/empty_key_check.h"
#include "scan/mru_checks.h"
#include "scan/scan_context.h"
#include "scan/value_path_checks.h"

namespace orvane {
namespace {

// Dereferences the ports without checking, so the registry and file ports must be set for the
// steps that use them.
RegistryPort& Registry(const StepCall& c) { return *c.ports.registry; }
FilePort& Files(const StepCall& c) { return *c.ports.files; }

// Some registry checkers take the step's root and path, others only the path or nothing from the
// step.
void InstallRegistryCheckers(ScanCheckers& checkers) {
  checkers.Install(StepKind::ValuePathCheck, [](const StepCall& c) {
    ValuePathCheck(c.context, Registry(c), Files(c), c.step.root, c.step.path);
  });
  checkers.Install(StepKind::ValueNamePathCheck, [](const StepCall& c) {
    ValueNamePathCheck(c.context, Registry(c), Files(c), c.step.path);
  });
  checkers.Install(StepKind::KeyTreeValueCheck, [](const StepCall& c) {
    KeyTreeValueCheck(c.context, Registry(c), Files(c), c.step.root, c.step.path);
  });
  checkers.Install(StepKind::SharedDllCheck, [](const StepCall& c) {
    SharedDllCheck(c.context, Registry(c), Files(c), c.step.path);
  });
  checkers.Install(StepKind::EmptyKeyCheck, [](const StepCall& c) {
    EmptyKeyCheck(c.context, Registry(c), c.step.root, c.step.path);
  });
  checkers.Install(StepKind::ActiveXAppIdCheck, [](const StepCall& c) { ActiveXAppIdCheck(c.context, Registry(c)); });
  checkers.Install(StepKind::ActiveXTypeLibCheck,
                   [](const StepCall& c) { ActiveXTypeLibCheck(c.context, Registry(c)); });
  checkers.Install(StepKind::MruCheck,
                   [](const StepCall& c) { MruCheck(c.context, Registry(c), Files(c), c.step.path); });
  checkers.Install(StepKind::TypedUrlCheck,
                   [](const StepCall& c) { TypedUrlCheck(c.context, Registry(c), c.step.path); });
}

}  // namespace

ScanCheckers DefaultCheckers(BrowserRun& browsers, SectionListingAhead& ahead) {
  ScanCheckers checkers;
  InstallRegistryCheckers(checkers);
  // A browser step names its browser; the browser table says which cleaner serves it.
  for (StepKind kind : {StepKind::CookieCleaner, StepKind::HistoryCleaner, StepKind::CacheCleaner,
                        StepKind::TypedUrlCleaner, StepKind::FormHistoryCleaner})
    checkers.Install(kind, [&browsers, &ahead](const StepCall& c) {
      // The lambda holds references to browsers and ahead, hence the header's lifetime rule; a
      // browser step that names no browser does nothing.
      if (c.step.browser) ScanBrowserSection(c.context, c.ports, browsers, *c.step.browser, c.section, &ahead);
    });
  // The junk scans; sections 13, 15 and 16 have been begun by their plan's own begin step.
  checkers.Install(StepKind::ShortcutScan, [](const StepCall& c) { ScanShortcuts(c.context, c.ports, c.step.path); });
  checkers.Install(StepKind::LogFileScan, [](const StepCall& c) { ScanLogFiles(c.context, c.ports, c.step.path); });
  // Only a flag of exactly 1 passes true to ScanTempFolders; any other value passes false.
  checkers.Install(StepKind::TempFolderScan,
                   [](const StepCall& c) { ScanTempFolders(c.context, c.ports, c.step.flag == 1); });
  // The recycle bin scan gets only the shell port, not the whole set.
  checkers.Install(StepKind::RecycleBinScan, [](const StepCall& c) { ScanRecycleBin(c.context, c.ports.shell); });
  return checkers;
}

}  // namespace orvane
