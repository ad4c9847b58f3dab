#pragma once
// The wiring of the product: every checker of the scan plan, by the kind of step it serves.
#include "cleaners/browser_run.h"
#include "cleaners/browser_sections.h"
#include "scan/scan_plan.h"

namespace orvane {

// The checkers this build has; later subsystems add theirs here. The browser steps take their
// profiles and keep list from `browsers`, and what `ahead` listed for their section; both must
// outlive the checkers.
ScanCheckers DefaultCheckers(BrowserRun& browsers, SectionListingAhead& ahead);

}  // namespace orvane
