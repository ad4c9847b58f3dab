#pragma once
// The wiring of the product: every checker of the scan plan, by the kind of step it serves.
#include "scan/scan_plan.h"

namespace orvane {

// The checkers this build has; later subsystems add theirs here.
ScanCheckers DefaultCheckers();

}  // namespace orvane
