#include "cleaners/browser_sections.h"

namespace orvane {

// Not built yet: this browser's cleaners list nothing and remove nothing.
void ScanChromeSection(CScanContext&, int) {}
bool CleanChromeSection(int) { return false; }

}  // namespace orvane
