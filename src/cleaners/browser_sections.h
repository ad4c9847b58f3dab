#pragma once
// The section functions of the three browser cleaner families. The scan driver has already
// posted the section's begin (section number as ordinal) when it calls a Scan function.
#include "scan/scan_context.h"

namespace orvane {

// Problem title of a browser section: "Internet Cookie", "Internet History", "Internet Cache",
// "Typed url", "Autocomplete" for sections 17 to 21.
const wchar_t* BrowserSectionLabel(int section);

// Internet Explorer: sections 17, 18, 19 (20 and 21 use the TypedURLs registry check).
void ScanIeSection(CScanContext& context, int section);
// Firefox and Chrome: sections 17 to 21.
void ScanFirefoxSection(CScanContext& context, int section);
void ScanChromeSection(CScanContext& context, int section);

// Removes every trace of the section's kind for the browser, through the installed ports.
// False when some trace could not be removed (a locked database, for instance).
bool CleanIeSection(int section);
bool CleanFirefoxSection(int section);
bool CleanChromeSection(int section);

}  // namespace orvane
