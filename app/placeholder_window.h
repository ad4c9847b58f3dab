#pragma once
// The main window until the full one exists: titled "Orvane" so that a second start finds and
// activates it; shows the version texts and the result of a scan.
#include <windows.h>

namespace orvane {

// Creates the window and runs its message loop until it is closed. With scan_on_start the
// registry sections are scanned as soon as the window first paints.
int RunPlaceholderMainWindow(HINSTANCE instance, bool scan_on_start);

}  // namespace orvane
