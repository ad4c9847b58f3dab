#include "engine/engine.h"

#include "core/settings.h"
#include "core/version_info.h"
#include "repair/repair_log.h"
#include "update/update_server.h"

namespace orvane {

const wchar_t kNotScannedYet[] = L"Not scanned yet";

CPelluraEngine::CPelluraEngine(const Ports& ports, ScanPacing& pacing, std::optional<ScanCheckers> checkers)
    : ports_(ports),
      pacing_(&pacing),
      checkers_(checkers ? std::move(*checkers) : DefaultCheckers(browser_run_)),
      finder_(*ports.files),
      kept_(ports_, ScanResults{scan_list_, counters_}, ProblemCountChanged),
      restore_(ports_),
      report_(ports_, scan_list_, product_version_, release_date_),
      startup_(ports_),
      uninstall_(ports_),
      support_(ports_, product_version_),
      settings_(ports_, scheduled_task_) {
  std::wstring program = ports_.files->ModuleFileName();
  if (program.size() > 260) program.resize(260);
  CVersionInfo version(*ports_.versions, program);
  user_name_ = ports_.system ? ports_.system->UserName() : L"";
  scheduled_task_.account = user_name_;
  scheduled_task_.program = program;
  updated_program_ = program;
  product_version_ = version.GetProductVersion();
  release_date_ = version.GetReleaseDate();
  last_scan_date_ = GetSetting(*ports_.registry, L"LastScanDate");
  if (last_scan_date_.empty()) last_scan_date_ = kNotScannedYet;
}

CPelluraEngine::~CPelluraEngine() {
  StopRepair();
  StopScan();
  // The update threads post through the ports: they end before the engine does.
  update_check_thread_.reset();
  download_thread_.reset();
}

void CPelluraEngine::StartScan(const SectionFlags& flags) {
  StopRepair();  // a repair still running owns the repaired entries and the counters
  LoadRepairedEntries(*ports_.files, repaired_entries_);
  last_scan_date_ = DateText(ports_.clock->Today());
  SetSetting(*ports_.registry, L"LastScanDate", last_scan_date_);
  if (scan_thread_) scan_thread_->Stop();
  counters_.Reset();
  scan_list_.Clear();
  scan_thread_.reset();  // the old thread object is replaced by the new one
  browser_run_.Begin(kept_cookie_hosts_);
  scan_thread_ = std::make_unique<CRegistryScanThread>(flags, &scan_list_, ports_, *pacing_, counters_,
                                                       checkers_);
  scan_thread_->BrowserSelection = browser_selection_;
  scan_thread_->Context.SetRepairedEntries(repaired_entries_);
  scan_list_.Clear();
  scan_thread_->Start();
}

void CPelluraEngine::StopScan() {
  if (scan_thread_ && scan_thread_->IsRunning()) scan_thread_->Stop();
  if (scan_thread_) scan_thread_->Wait();
}

bool CPelluraEngine::IsScanning() const { return scan_thread_ && scan_thread_->IsRunning(); }

void CPelluraEngine::WaitForScan() {
  if (scan_thread_) scan_thread_->Wait();
}

void CPelluraEngine::StartRepair(std::int32_t count) {
  StopScan();
  StopRepair();
  repair_thread_.reset();  // waits for the old thread, which may still use the browser run
  browser_run_.Begin(kept_cookie_hosts_);
  repair_thread_ = std::make_unique<CRepairErrorsThread>(ports_, counters_, repaired_entries_, *repair_pacing_,
                                                         DefaultBrowserCleaners(ports_, browser_run_));
  repair_thread_->Limit = count;
  repair_thread_->Problems = &scan_list_;
  repair_thread_->BrowserSelection = browser_selection_;
  repair_thread_->Start();
}

void CPelluraEngine::StopRepair() {
  if (repair_thread_) repair_thread_->Stop();
}

bool CPelluraEngine::IsRepairing() const { return repair_thread_ && repair_thread_->IsRunning(); }

void CPelluraEngine::WaitForRepair() {
  if (repair_thread_) repair_thread_->Wait();
}

void CPelluraEngine::StartUpdateCheck() {
  if (update_check_thread_ && update_check_thread_->IsRunning()) {
    update_check_thread_->RequestCheck();
    return;
  }
  update_check_thread_.reset();
  CVersionInfo version(*ports_.versions, updated_program_);
  update_check_thread_ = std::make_unique<CAutoFindNewVersion>(ports_, UpdateServerFromSettings(*ports_.registry),
                                                               version.GetProductVersion());
  update_check_thread_->Start();
  update_check_thread_->RequestCheck();
}

bool CPelluraEngine::PrepareDownload() {
  if (IsUpdating()) return false;
  download_thread_.reset();
  CVersionInfo version(*ports_.versions, updated_program_);
  download_thread_ = std::make_unique<CDownloadAppNewVersion>(ports_, UpdateServerFromSettings(*ports_.registry),
                                                              updated_program_, version.GetProductVersion());
  download_thread_->Start();
  return true;
}

void CPelluraEngine::AbortDownload() {
  if (download_thread_) download_thread_->Abort();
}

bool CPelluraEngine::IsUpdating() const { return download_thread_ && download_thread_->IsRunning(); }

bool CPelluraEngine::RestartAfterUpdate() {
  if (!ports_.processes) return false;
  const std::wstring& program = scheduled_task_.program;
  const std::size_t slash = program.find_last_of(L'\\');
  const std::wstring folder = slash == std::wstring::npos ? L"" : program.substr(0, slash);
  ProgramStart start;
  start.application = folder + L"\\tellomir.exe";
  start.command_line = L"\"" + start.application + L"\"";
  start.folder = folder;
  std::uint32_t error = 0;
  return ports_.processes->Start(start, &error) != nullptr;
}

}  // namespace orvane
