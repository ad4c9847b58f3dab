#include "cleaners/browser_sections.h"
#include "scan/scan_context.h"
#include "scan/scan_plan.h"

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

}  // namespace

// Every checker of the product is installed here, by the kind of step it serves.
ScanCheckers DefaultCheckers() {
  ScanCheckers checkers;
  for (StepKind kind : {StepKind::CookieCleaner, StepKind::HistoryCleaner, StepKind::CacheCleaner,
                        StepKind::TypedUrlCleaner, StepKind::FormHistoryCleaner})
    checkers.Install(kind, RunBrowserCleaner);
  return checkers;
}

}  // namespace orvane
