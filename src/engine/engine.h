#pragma once
// The one engine object: the scan list, the section counters, the use cases that run the
// worker threads and the texts the windows show. Reachable from every thread through
// CPelluraEngine::Instance().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/file_finder.h"
#include "core/registry_item.h"
#include "base/singleton.h"
#include "core/schedule.h"
#include "engine/default_checkers.h"
#include "engine/repair.h"
#include "engine/scan.h"
#include "engine/update.h"
#include "platform/ports.h"
#include "reports/scan_report.h"
#include "scan/error_list.h"
#include "scan/scan_pacing.h"
#include "scan/scan_plan.h"
#include "scan/sections.h"

namespace orvane {

extern const wchar_t kNotScannedYet[];  // "Not scanned yet"

class CPelluraEngine : public CSingleton<CPelluraEngine> {
 public:
  // The ports must outlive the engine; pacing decides the pauses of its scans.
  CPelluraEngine(const Ports& ports, ScanPacing& pacing, ScanCheckers checkers = DefaultCheckers());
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

  // Writes the HTML report of the scan list into the report folder under the machine-wide
  // application-data folder (reports/scan_report.h). Call it while no scan or repair runs.
  ScanReportResult WriteScanReport();
  // Opens a written report (or any file or folder) with the shell, as a double click would.
  bool OpenWithShell(const std::wstring& path) { return ports_.shell && ports_.shell->OpenWithShell(path); }

  CErrorListEx& ScanList() { return scan_list_; }
  SectionCounters& Counters() { return counters_; }
  CRegistryItemListEx& RepairedEntries() { return repaired_entries_; }
  CFileFinder& Finder() { return finder_; }
  const std::vector<std::wstring>& BrowserSelection() const { return browser_selection_; }
  void SetBrowserSelection(const std::vector<std::wstring>& selection) { browser_selection_ = selection; }
  const std::wstring& ProductVersion() const { return product_version_; }
  const std::wstring& ReleaseDate() const { return release_date_; }
  const std::wstring& LastScanDate() const { return scan_.LastScanDate(); }
  const ScheduledTaskDescription& ScheduledTask() const { return scheduled_task_; }
  const Ports& ports() const { return ports_; }

 private:
  Ports ports_;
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
  // Last, so that their threads end before the state they work on goes. Each may call the
  // others, once all are made.
  ScanUseCase scan_;
  RepairUseCase repair_;
  UpdateUseCase update_;
};

}  // namespace orvane
