#include "cleaners/browser_sections.h"

namespace orvane {

// Not built yet: this browser's cleaners list nothing and remove nothing.
void ScanIeSection(CScanContext&, int) {}
bool CleanIeSection(int) { return false; }

}  // namespace orvane
