#include "ui/windows/owned_windows.h"

#include "ui/logic/main_window_layout.h"
#include "ui/logic/worker_routing.h"
#include "ui/windows/posted_text.h"

namespace orvane {
namespace {

template <typename Window>
std::function<bool(HWND, CFlowDialog::Closed)> OpenerOf(Window& window) {
  return [&window](HWND owner, CFlowDialog::Closed closed) { return window.Open(owner, std::move(closed)); };
}

}  // namespace

COwnedWindows::COwnedWindows(CPelluraEngine& engine, WindowObserver& observer, UserPrompts* prompts)
    : observer_(observer),
      scan_progress_(std::make_unique<CScanProgressDialog>(engine, observer)),
      repair_progress_(std::make_unique<CRepairErrorsDialog>(engine, observer)),
      summary_(std::make_unique<CResultStatus>(engine)),
      results_(std::make_unique<CScanResultsDialog>(engine, *repair_progress_, *summary_)),
      restore_(std::make_unique<CRestoreBackupsDialog>(engine.Restore(), observer)),
      startup_(std::make_unique<CManageStartupDialog>(engine.Startup())),
      settings_(std::make_unique<CSettingsDialog>(engine)),
      cleaner_(std::make_unique<CAdvancedScan>(engine)),
      download_(std::make_unique<CDownloadDialog>(engine)),
      send_log_(std::make_unique<CSendLogDialog>(engine.Support())),
      custom_solution_(std::make_unique<CCustomSolnDialog>(engine.Support())),
      no_errors_(std::make_unique<CNoErrorDialog>()),
      uninstall_(std::make_unique<CManageUninstallDialog>(engine.Uninstall())) {
  using namespace main_ids;
  // When several are open, the one highest on the screen is on top; where that cannot be told,
  // the first one here. The download can open over any of them when an update is accepted.
  table_ = {
      {download_.get(), WindowOpens::ByFlow, 0, true, nullptr},
      {send_log_.get(), WindowOpens::ByTray, kTraySendLog, true, OpenerOf(*send_log_)},
      {custom_solution_.get(), WindowOpens::ByTray, kTrayCustomSolution, true, OpenerOf(*custom_solution_)},
      {no_errors_.get(), WindowOpens::ByFlow, 0, true, nullptr},
      {settings_.get(), WindowOpens::ByButton, kSettings, true, OpenerOf(*settings_)},
      {cleaner_.get(), WindowOpens::ByButton, kCleaner, true, OpenerOf(*cleaner_)},
      {&results_->SectionWindow(), WindowOpens::ByFlow, 0, true, nullptr},
      {summary_.get(), WindowOpens::ByFlow, 0, true, nullptr},
      {repair_progress_.get(), WindowOpens::ByFlow, 0, true, nullptr},
      {results_.get(), WindowOpens::ByFlow, 0, true, nullptr},
      {scan_progress_.get(), WindowOpens::ByFlow, 0, true, nullptr},
      {restore_.get(), WindowOpens::ByButton, kRestore, true, OpenerOf(*restore_)},
      {startup_.get(), WindowOpens::ByButton, kStartup, true, OpenerOf(*startup_)},
      {uninstall_.get(), WindowOpens::ByButton, kUninstall, true, OpenerOf(*uninstall_)},
  };
  for (const OwnedWindow& w : table_) w.window->SetPrompts(prompts);
}

HWND COwnedWindows::TopOpen() const {
  HWND first = nullptr;
  int open = 0;
  for (const OwnedWindow& w : table_) {
    if (!w.over_main || !w.window->IsOpen()) continue;
    if (!first) first = w.window->hwnd();
    ++open;
  }
  if (open < 2) return first;
  // Two or more side by side over the main window (a download accepted while another was
  // open): the one the user sees on top gets the keys.
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
    for (const OwnedWindow& w : table_)
      if (w.over_main && w.window->hwnd() == h) return h;
  return first;
}

const OwnedWindow* COwnedWindows::OpenedBy(int command) const {
  if (command == 0) return nullptr;
  for (const OwnedWindow& w : table_)
    if (w.command == command) return &w;
  return nullptr;
}

bool COwnedWindows::DeliverWorkerMessage(UINT msg, WPARAM wparam, LPARAM lparam,
                                         const std::function<void(UINT)>& to_main) {
  const WorkerRoute route = RouteOf(msg);
  switch (route.target) {
    case WorkerTarget::ScanProgress:
      if (scan_progress_->IsOpen()) {
        scan_progress_->OnScanMessage(msg, wparam, lparam);
        return true;
      }
      break;
    case WorkerTarget::RepairProgress:
      if (repair_progress_->IsOpen()) {
        repair_progress_->OnRepairMessage(msg, wparam, lparam);
        return true;
      }
      break;
    case WorkerTarget::Restore:
      if (restore_->IsOpen()) {
        restore_->OnBackupFileFound(TakePostedText(wparam));
        return true;
      }
      break;
    case WorkerTarget::Download:
      if (download_->IsOpen()) {
        // A progress message stands for the latest count, not the one it was posted with.
        if (msg == WM_DOWNLOAD_PROGRESS) wparam = static_cast<WPARAM>(observer_.Progress().TakeDownload());
        download_->OnDownloadMessage(msg, wparam, GetTickCount64());
        return true;
      }
      break;
    case WorkerTarget::MainWindow:
      to_main(msg);
      return true;
    default:
      break;
  }
  // No window shows this work now: the message is dropped, and a text it carries is freed.
  if (route.carries_text) TakePostedText(wparam);
  return route.target != WorkerTarget::Nobody;
}

}  // namespace orvane
