#pragma once
// Which browser has a cleaner for which privacy section: the one table that the scan plan,
// the scan and the repair all read.
#include <string>
#include <vector>

#include "scan/browser.h"
#include "scan/scan_plan.h"
#include "scan/sections.h"

namespace orvane {

struct BrowserSectionCleaner {
  Section section;
  Browser browser;
  StepKind step;    // the scan step, and with it the cleaner of that kind of trace
  bool lists_only;  // its scan fills Items, which the section shows as they are
};

// Every (section, browser) pair that has a cleaner, in section order and, within a section,
// in browser order. Internet Explorer's typed addresses and form data (20, 21) are not here:
// for that browser they are the TypedURLs registry values, checked and repaired as registry
// problems.
const std::vector<BrowserSectionCleaner>& BrowserSectionCleaners();
// The row of the pair; null when the browser has no cleaner for the section.
const BrowserSectionCleaner* BrowserCleanerOf(Browser browser, Section section);

bool IsBrowserSection(int section);  // 17 to 21
bool BrowserCleansSection(Browser browser, int section);

// Problem title of a browser section: "Internet Cookie", "Internet History", "Internet Cache",
// "Typed url", "Autocomplete" for sections 17 to 21.
const wchar_t* BrowserSectionLabel(int section);

}  // namespace orvane
