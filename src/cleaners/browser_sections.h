#pragma once
// The privacy sections of every browser, run from the one browser-by-section table: the scan
// lists a section's traces as problems, the clean removes all of them. The scan driver has
// already posted the section's begin (section number as ordinal) when it calls the scan.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cleaners/browser_run.h"
#include "cleaners/profile_database.h"
#include "platform/ports.h"
#include "scan/browser.h"
#include "scan/scan_context.h"
#include "scan/sections.h"

namespace orvane {

// Every cleaner takes the profiles and keep list of `run`, the scan's or the repair's.

class TraceCleaner;

// Browser sections' traces listed ahead of the scan's turn for them, on a thread of their own
// beside the scan's: a cache listing waits on the file system while the scan reads the
// registry and the databases, so on a machine of two cores the two overlap. The scan's browser
// steps take what was listed for them, waiting for it if needed.
struct SectionOfBrowser {
  int section;
  Browser browser;
};

class SectionListingAhead {
 public:
  struct Listing {
    std::unique_ptr<TraceCleaner> cleaner;  // the cleaner that listed, null: none
    const std::vector<std::wstring>* items = nullptr;  // its listing, held by the cleaner
  };

  SectionListingAhead();
  ~SectionListingAhead();  // cancels a listing under way
  SectionListingAhead(const SectionListingAhead&) = delete;
  SectionListingAhead& operator=(const SectionListingAhead&) = delete;

  // Lists the traces of each pair of `order`, one after the other, with the ports and browser
  // run of the scan (which must outlive the listing). A listing under way is cancelled first.
  void Start(const Ports& ports, BrowserRun& run, std::vector<SectionOfBrowser> order);
  // Waits for the pair's listing and hands it over; empty when the pair is not in the order
  // (or its listing was cancelled).
  Listing Take(Browser browser, int section);
  // Ends the listings early (their scan was stopped) and forgets what was listed.
  void Cancel();

 private:
  struct Slot {
    SectionOfBrowser pair;
    bool done;
    Listing listing;
  };
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;  // the slots' done and listing, and finished_
  std::condition_variable listed_;
  std::vector<Slot> slots_;
  bool finished_ = false;
};

// What a scan of the sections `flags` over the `selected` browsers (in table order) lists
// ahead: every selected browser's cache. Reading one browser's databases beside another's was
// measured slower under Wine than one after the other (both threads allocate all the time).
std::vector<SectionOfBrowser> ListingAheadOrder(const SectionFlags& flags, const std::vector<Browser>& selected);

// Adds one problem per trace of the section's kind that the browser keeps, titled with the
// section's label and the browser profile it comes from, while the scan runs; then one notice
// per database or folder that had to be skipped. Nothing when the browser has no cleaner for
// the section. What `ahead` listed for the section and browser is taken instead of a listing.
void ScanBrowserSection(CScanContext& context, const Ports& ports, BrowserRun& run, Browser browser, int section,
                        SectionListingAhead* ahead = nullptr);

// Removes every trace of the section's kind that the browser keeps. False when some trace
// could not be removed (a locked database, for instance); what had to be left alone is
// appended to `skipped`. True when the browser has no cleaner for the section. A cache clean
// ends early once `stop` is set, and is then not complete. The files a cache clean deleted go
// to `removed_files` when it is given.
bool CleanBrowserSection(const Ports& ports, BrowserRun& run, Browser browser, int section,
                         std::vector<SkippedDatabase>* skipped, const std::atomic<bool>* stop = nullptr,
                         std::vector<std::wstring>* removed_files = nullptr);
// The same, telling what was skipped as notices.
bool CleanBrowserSection(const Ports& ports, BrowserRun& run, Browser browser, int section, NoticeObserver& notices);

// "<browser>, profile <name>: skipped <path>: <reason>" ("<browser>: ..." when the skipped
// item names no profile).
std::wstring SkippedNotice(Browser browser, const SkippedDatabase& skipped);

// The title of a problem from one browser profile: "<label> (<browser>, profile <name>)", the
// section's label alone for a trace that names no profile (Internet Explorer's).
std::wstring SourceTitle(const std::wstring& label, const std::wstring& source);

}  // namespace orvane
