#pragma once
// The section functions of the three browser cleaner families. The scan driver has already
// posted the section's begin (section number as ordinal) when it calls a Scan function.
#include <vector>

#include "cleaners/profile_database.h"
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
// False when some trace could not be removed (a locked database, for instance); for Firefox
// and Chrome each such database or folder is also posted as a notice to the sink.
bool CleanIeSection(int section);
bool CleanFirefoxSection(int section);
bool CleanChromeSection(int section);
// The same, appending what had to be left alone (a database locked by the running browser,
// cache files in use) to `skipped` instead of posting notices about it.
bool CleanFirefoxSection(int section, std::vector<SkippedDatabase>* skipped);
bool CleanChromeSection(int section, std::vector<SkippedDatabase>* skipped);

}  // namespace orvane
