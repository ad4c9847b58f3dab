#include "cleaners/browser_sections.h"
#include "cleaners/junk_file_scan.h"
#include "cleaners/recycle_bin_scan.h"
#include "cleaners/temp_folder_scan.h"
#include "platform/ports.h"
#include "scan/activex_checks.h"
#include "scan/empty_key_check.h"
#include "scan/mru_checks.h"
#include "scan/scan_context.h"
#include "scan/scan_plan.h"
#include "scan/value_path_checks.h"

namespace orvane {
namespace {

void RunBrowserCleaner(const StepCall& call) {
  switch (call.browser) {
    case 0: ScanIeSection(call.context, call.section); break;
    case 1: ScanFirefoxSection(call.context, call.section); break;
    case 2: ScanChromeSection(call.context, call.section); break;
    default: break;
  }
}

RegistryPort& Registry() { return *CurrentPorts().registry; }
FilePort& Files() { return *CurrentPorts().files; }

void InstallRegistryCheckers(ScanCheckers& checkers) {
  checkers.Install(StepKind::ValuePathCheck, [](const StepCall& c) {
    ValuePathCheck(c.context, Registry(), Files(), c.step.root, c.step.path);
  });
  checkers.Install(StepKind::ValueNamePathCheck, [](const StepCall& c) {
    ValueNamePathCheck(c.context, Registry(), Files(), c.step.path);
  });
  checkers.Install(StepKind::KeyTreeValueCheck, [](const StepCall& c) {
    KeyTreeValueCheck(c.context, Registry(), Files(), c.step.root, c.step.path);
  });
  checkers.Install(StepKind::SharedDllCheck, [](const StepCall& c) {
    SharedDllCheck(c.context, Registry(), Files(), c.step.path);
  });
  checkers.Install(StepKind::EmptyKeyCheck, [](const StepCall& c) {
    EmptyKeyCheck(c.context, Registry(), c.step.root, c.step.path);
  });
  checkers.Install(StepKind::ActiveXAppIdCheck,
                   [](const StepCall& c) { ActiveXAppIdCheck(c.context, Registry()); });
  checkers.Install(StepKind::ActiveXTypeLibCheck,
                   [](const StepCall& c) { ActiveXTypeLibCheck(c.context, Registry()); });
  checkers.Install(StepKind::MruCheck,
                   [](const StepCall& c) { MruCheck(c.context, Registry(), Files(), c.step.path); });
  checkers.Install(StepKind::TypedUrlCheck,
                   [](const StepCall& c) { TypedUrlCheck(c.context, Registry(), c.step.path); });
}

}  // namespace

// Every checker of the product is installed here, by the kind of step it serves.
ScanCheckers DefaultCheckers() {
  ScanCheckers checkers;
  InstallRegistryCheckers(checkers);
  for (StepKind kind : {StepKind::CookieCleaner, StepKind::HistoryCleaner, StepKind::CacheCleaner,
                        StepKind::TypedUrlCleaner, StepKind::FormHistoryCleaner})
    checkers.Install(kind, RunBrowserCleaner);
  // The junk scans; sections 13, 15 and 16 have been begun by their plan's own begin step.
  checkers.Install(StepKind::ShortcutScan, [](const StepCall& call) { ScanShortcuts(call.context, call.step.path); });
  checkers.Install(StepKind::LogFileScan, [](const StepCall& call) { ScanLogFiles(call.context, call.step.path); });
  checkers.Install(StepKind::TempFolderScan,
                   [](const StepCall& call) { ScanTempFolders(call.context, call.section, call.step.flag == 1); });
  checkers.Install(StepKind::RecycleBinScan, [](const StepCall& call) { ScanRecycleBin(call.context); });
  return checkers;
}

}  // namespace orvane
