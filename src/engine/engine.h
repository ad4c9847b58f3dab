#pragma once
// The one engine object: the scan list, the section counters, the worker threads and the
// texts the windows show. Reachable from every thread through CPelluraEngine::Instance().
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
#include "engine/kept_problems.h"
#include "engine/report.h"
#include "engine/restore.h"
#include "engine/settings.h"
#include "engine/startup_manager.h"
#include "engine/support.h"
#include "engine/uninstall_manager.h"
#include "platform/ports.h"
#include "repair/repair_pacing.h"
#include "repair/repair_thread.h"
#include "scan/error_list.h"
#include "scan/scan_pacing.h"
#include "scan/scan_plan.h"
#include "scan/scan_thread.h"
#include "scan/sections.h"
#include "update/auto_find_new_version.h"
#include "update/download_app_new_version.h"

namespace orvane {

extern const wchar_t kNotScannedYet[];  // "Not scanned yet"

class CPelluraEngine : public CSingleton<CPelluraEngine> {
 public:
  // The ports must outlive the engine; pacing decides the pauses of its scans. Without
  // checkers the scan runs the product's own (DefaultCheckers).
  CPelluraEngine(const Ports& ports, ScanPacing& pacing, std::optional<ScanCheckers> checkers = std::nullopt);
  ~CPelluraEngine();

  // Starts a scan of the flagged sections on a worker thread and returns at once; a running
  // scan or repair is stopped first.
  void StartScan(const SectionFlags& flags);
  void StopScan();
  bool IsScanning() const;
  // Blocks until the current scan thread (if any) has ended.
  void WaitForScan();

  // Starts repairing the first `count` problems of the scan list on a worker thread and
  // returns at once; a running scan is stopped and waited for first.
  void StartRepair(std::int32_t count);
  void StopRepair();
  bool IsRepairing() const;
  void WaitForRepair();
  // The current (or last) repair thread; null before the first repair.
  CRepairErrorsThread* RepairThread() { return repair_thread_.get(); }
  // The pauses of the repairs started from now on; without this call repairs do not pause.
  void SetRepairPacing(RepairPacing& pacing) { repair_pacing_ = &pacing; }
  // Called on the interface thread whenever IgnoredErrorsCount was changed, so that the main
  // window can refresh the problem count it shows.
  std::function<void()> ProblemCountChanged;
  // What the scan about to start covers: 0 the registry sections, 1 the junk and internet
  // sections. Set by the window that starts the scan; read by the windows that show it.
  std::uint8_t ScanKind = 0;

  // The use cases without a worker thread of their own.
  KeptProblems& Kept() { return kept_; }
  RestoreUseCase& Restore() { return restore_; }
  ReportUseCase& Report() { return report_; }
  StartupManager& Startup() { return startup_; }
  UninstallManager& Uninstall() { return uninstall_; }
  SupportUseCase& Support() { return support_; }
  SettingsUseCase& Settings() { return settings_; }

  // Update check: a check already waiting or under way is asked to check (it is never
  // replaced while it runs); otherwise a new check thread starts and checks at once.
  void StartUpdateCheck();
  // Starts downloading and installing the new version; false (nothing changes) while a
  // download or replacement still runs.
  bool PrepareDownload();
  // The download window's Abort: stops the download and waits for its thread.
  void AbortDownload();
  // A download, its checks or the replacement of the program file is under way.
  bool IsUpdating() const;
  // Starts "tellomir.exe" in the program's folder, which ends this program and starts the
  // updated one; false when it could not be started.
  bool RestartAfterUpdate();
  CAutoFindNewVersion* UpdateCheckThread() { return update_check_thread_.get(); }
  CDownloadAppNewVersion* DownloadThread() { return download_thread_.get(); }
  // The program file an update replaces: the running program's own, unless set (the
  // console tool updates the program beside it).
  void SetUpdatedProgram(const std::wstring& path) { updated_program_ = path; }
  const std::wstring& UpdatedProgram() const { return updated_program_; }

  CErrorListEx& ScanList() { return scan_list_; }
  SectionCounters& Counters() { return counters_; }
  CRegistryItemListEx& RepairedEntries() { return repaired_entries_; }
  CFileFinder& Finder() { return finder_; }
  const std::vector<std::wstring>& BrowserSelection() const { return browser_selection_; }
  void SetBrowserSelection(const std::vector<std::wstring>& selection) { browser_selection_ = selection; }
  // The hosts whose cookies the scans and repairs started from now on keep, instead of the
  // setting's list (the console tool's --keep-cookies); nullopt goes back to the setting.
  void KeepCookiesOfHosts(std::optional<std::vector<std::wstring>> hosts) { kept_cookie_hosts_ = std::move(hosts); }
  const std::wstring& ProductVersion() const { return product_version_; }
  const std::wstring& ReleaseDate() const { return release_date_; }
  const std::wstring& LastScanDate() const { return last_scan_date_; }
  const ScheduledTaskDescription& ScheduledTask() const { return scheduled_task_; }
  const Ports& ports() const { return ports_; }

 private:
  Ports ports_;
  ScanPacing* pacing_;
  // What the browser cleaners of the current scan or repair share: begun anew by each.
  BrowserRun browser_run_;
  std::optional<std::vector<std::wstring>> kept_cookie_hosts_;
  ScanCheckers checkers_;
  CErrorListEx scan_list_;
  SectionCounters counters_;
  CFileFinder finder_;
  std::unique_ptr<CRegistryScanThread> scan_thread_;
  NoRepairPacing no_repair_pacing_;
  RepairPacing* repair_pacing_ = &no_repair_pacing_;
  std::unique_ptr<CRepairErrorsThread> repair_thread_;
  std::wstring product_version_;
  std::wstring release_date_;
  std::wstring last_scan_date_;
  std::wstring user_name_;
  std::vector<std::wstring> browser_selection_;
  CRegistryItemListEx repaired_entries_;
  ScheduledTaskDescription scheduled_task_;
  std::wstring updated_program_;
  std::unique_ptr<CAutoFindNewVersion> update_check_thread_;
  std::unique_ptr<CDownloadAppNewVersion> download_thread_;
  KeptProblems kept_;
  RestoreUseCase restore_;
  ReportUseCase report_;
  StartupManager startup_;
  UninstallManager uninstall_;
  SupportUseCase support_;
  SettingsUseCase settings_;
};

}  // namespace orvane
