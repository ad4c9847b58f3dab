#pragma once
// The privacy sections of every browser, run from the one browser-by-section table: the scan
// lists a section's traces as problems, the clean removes all of them. The scan driver has
// already posted the section's begin (section number as ordinal) when it calls the scan.
#include <atomic>
#include <string>
#include <vector>

#include "cleaners/browser_run.h"
#include "cleaners/profile_database.h"
#include "platform/ports.h"
#include "scan/browser.h"
#include "scan/scan_context.h"

namespace orvane {

// Every cleaner takes the profiles and keep list of `run`, the scan's or the repair's.

// Adds one problem per trace of the section's kind that the browser keeps, titled with the
// section's label and the browser profile it comes from, while the scan runs; then one notice per database or folder that had to
// be skipped. Nothing when the browser has no cleaner for the section.
void ScanBrowserSection(CScanContext& context, const Ports& ports, BrowserRun& run, Browser browser, int section);

// Removes every trace of the section's kind that the browser keeps. False when some trace
// could not be removed (a locked database, for instance); what had to be left alone is
// appended to `skipped`. True when the browser has no cleaner for the section. A cache clean
// ends early once `stop` is set, and is then not complete.
bool CleanBrowserSection(const Ports& ports, BrowserRun& run, Browser browser, int section,
                         std::vector<SkippedDatabase>* skipped, const std::atomic<bool>* stop = nullptr);
// The same, telling what was skipped as notices.
bool CleanBrowserSection(const Ports& ports, BrowserRun& run, Browser browser, int section, NoticeObserver& notices);

// "<browser>, profile <name>: skipped <path>: <reason>" ("<browser>: ..." when the skipped
// item names no profile).
std::wstring SkippedNotice(Browser browser, const SkippedDatabase& skipped);

// The title of a problem from one browser profile: "<label> (<browser>, profile <name>)", the
// section's label alone for a trace that names no profile (Internet Explorer's).
std::wstring SourceTitle(const std::wstring& label, const std::wstring& source);

}  // namespace orvane
