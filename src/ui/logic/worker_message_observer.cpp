#include "ui/logic/worker_message_observer.h"

#include "ui/logic/worker_messages.h"

namespace orvane {

void WorkerMessageObserver::SectionBegun(std::int32_t section, std::int32_t ordinal) {
  Post(WM_SCAN_SECTION_BEGIN, section, ordinal);
}

void WorkerMessageObserver::ProblemFound(std::int32_t section, std::int32_t ordinal) {
  Post(WM_SCAN_ERROR_FOUND, section, ordinal);
}

bool WorkerMessageObserver::ScanProgress(const std::wstring& text) { return PostText(WM_SCAN_PROGRESS_TEXT, text); }

void WorkerMessageObserver::SectionEnded(std::int32_t section, std::int32_t ordinal) {
  Post(WM_SCAN_SECTION_END, section, ordinal);
}

void WorkerMessageObserver::ScanCompleted() { Post(WM_SCAN_COMPLETE, 0, 0); }

void WorkerMessageObserver::RepairBegun(std::int32_t limit) { Post(WM_REPAIR_BEGIN, limit, 0); }

void WorkerMessageObserver::RepairingItem(const std::wstring& display) { PostText(WM_REPAIR_ITEM_TEXT, display); }

void WorkerMessageObserver::RepairProgress(std::int32_t handled) { Post(WM_REPAIR_PROGRESS, handled, 0); }

void WorkerMessageObserver::RepairCompleted(std::int32_t not_repaired) { Post(WM_REPAIR_COMPLETE, not_repaired, 0); }

void WorkerMessageObserver::BackupSetFound(const std::wstring& index_path) {
  PostText(WM_BACKUP_FILE_FOUND, index_path);
}

void WorkerMessageObserver::UpdateAvailable() { Post(WM_UPDATE_AVAILABLE, 0, 0); }

void WorkerMessageObserver::NoUpdate() { Post(WM_NO_UPDATE, 0, 0); }
void WorkerMessageObserver::CheckFailed() { Post(WM_UPDATE_CHECK_FAILED, 0, 0); }

void WorkerMessageObserver::DownloadBegun(std::uint64_t size) {
  Post(WM_DOWNLOAD_BEGIN, static_cast<std::intptr_t>(size), 0);
}

void WorkerMessageObserver::DownloadProgress(std::uint64_t received) {
  Post(WM_DOWNLOAD_PROGRESS, static_cast<std::intptr_t>(received), 0);
}

void WorkerMessageObserver::DownloadDone() { Post(WM_DOWNLOAD_DONE, 0, 0); }

void WorkerMessageObserver::UpdateInstalled() { Post(WM_UPDATE_INSTALLED, 0, 0); }

void WorkerMessageObserver::UpdateFailed() { Post(WM_UPDATE_FAILED, 0, 0); }

}  // namespace orvane
