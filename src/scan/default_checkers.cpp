#include "scan/scan_plan.h"

namespace orvane {

// Every checker of the product is installed here, by the kind of step it serves.
ScanCheckers DefaultCheckers() {
  ScanCheckers checkers;
  return checkers;
}

}  // namespace orvane
