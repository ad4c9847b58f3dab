#include "cleaners/browser_sections.h"

namespace orvane {

// Not built yet: this browser's cleaners list nothing and remove nothing.
void ScanFirefoxSection(CScanContext&, int) {}
bool CleanFirefoxSection(int) { return false; }

}  // namespace orvane
