#pragma once
// The one engine object: the scan list, the section counters, the use cases that run the
// worker threads and the texts the windows show. Reachable from every thread through
// CPelluraEngine::Instance().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_finder.h"
#include "core/registry_item.h"
#include "base/singleton.h"
#include "core/schedule.h"
#include "engine/default_checkers.h"
#include "engine/ignored_problems.h"
#include "engine/repair.h"
#include "engine/report.h"
#include "engine/restore.h"
#include "engine/scan.h"
#include "engine/settings.h"
#include "engine/startup_manager.h"
#include "engine/support.h"
#include "engine/uninstall_manager.h"
#include "engine/update.h"
#include "platform/ports.h"
#include "scan/error_list.h"
#include "scan/scan_pacing.h"
#include "scan/scan_plan.h"
#include "scan/sections.h"

namespace orvane {

extern const wchar_t kNotScannedYet[];  // "Not scanned yet"

class CPelluraEngine : public CSingleton<CPelluraEngine> {
 public:
  // The ports must outlive the engine; pacing decides the pauses of its scans. Without
  // checkers the scan runs the product's own (DefaultCheckers).
  CPelluraEngine(const Ports& ports, ScanPacing& pacing, std::optional<ScanCheckers> checkers = std::nullopt);
  ~CPelluraEngine();

  ScanUseCase& Scan() { return scan_; }
  RepairUseCase& Repair() { return repair_; }
  UpdateUseCase& Update() { return update_; }

  // Called on the interface thread whenever IgnoredErrorsCount was changed, so that the main
  // window can refresh the problem count it shows.
  std::function<void()> ProblemCountChanged;
  // What the scan about to start covers: 0 the registry sections, 1 the junk and internet
  // sections. Set by the window that starts the scan; read by the windows that show it.
  std::uint8_t ScanKind = 0;

  // The use cases without a worker thread of their own.
  IgnoredProblems& Ignored() { return ignored_; }
  RestoreUseCase& Restore() { return restore_; }
  ReportUseCase& Report() { return report_; }
  StartupManager& Startup() { return startup_; }
  UninstallManager& Uninstall() { return uninstall_; }
  SupportUseCase& Support() { return support_; }
  SettingsUseCase& Settings() { return settings_; }

  CErrorListEx& ScanList() { return scan_list_; }
  SectionCounters& Counters() { return counters_; }
  CRegistryItemListEx& RepairedEntries() { return repaired_entries_; }
  CFileFinder& Finder() { return finder_; }
  const std::vector<std::wstring>& BrowserSelection() const { return browser_selection_; }
  void SetBrowserSelection(const std::vector<std::wstring>& selection) { browser_selection_ = selection; }
  // The hosts whose cookies the scans and repairs started from now on keep, instead of the
  // setting's list (the console tool's --keep-cookies); nullopt goes back to the setting.
  void KeepCookiesOfHosts(std::optional<std::vector<std::wstring>> hosts) { kept_cookie_hosts_ = std::move(hosts); }
  // Begins the browser run of a scan or repair about to start (no other may still run) and
  // gives it to that scan's or repair's cleaners.
  BrowserRun& BeginBrowserRun() {
    browser_run_.Begin(kept_cookie_hosts_);
    return browser_run_;
  }
  SectionListingAhead& ListingAhead() { return listing_ahead_; }
  const std::wstring& ProductVersion() const { return product_version_; }
  const std::wstring& ReleaseDate() const { return release_date_; }
  const std::wstring& LastScanDate() const { return scan_.LastScanDate(); }
  const ScheduledTaskDescription& ScheduledTask() const { return scheduled_task_; }
  const Ports& ports() const { return ports_; }

 private:
  Ports ports_;
  // What the browser cleaners of the current scan or repair share: begun anew by each.
  BrowserRun browser_run_;
  // The scan's cache listings, made beside its other sections (the checkers take them).
  SectionListingAhead listing_ahead_;
  std::optional<std::vector<std::wstring>> kept_cookie_hosts_;
  ScanCheckers checkers_;
  CErrorListEx scan_list_;
  SectionCounters counters_;
  CFileFinder finder_;
  std::wstring product_version_;
  std::wstring release_date_;
  std::wstring user_name_;
  std::vector<std::wstring> browser_selection_;
  CRegistryItemListEx repaired_entries_;
  ScheduledTaskDescription scheduled_task_;
  IgnoredProblems ignored_;
  RestoreUseCase restore_;
  ReportUseCase report_;
  StartupManager startup_;
  UninstallManager uninstall_;
  SupportUseCase support_;
  SettingsUseCase settings_;
  // Last, so that their threads end before the state they work on goes. Each may call the
  // others, once all are made.
  ScanUseCase scan_;
  RepairUseCase repair_;
  UpdateUseCase update_;
};

}  // namespace orvane
