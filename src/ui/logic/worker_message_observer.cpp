/*
 * Turns the engine workers' reports into posted window messages, and keeps progress as shared
 * state in a WorkerProgress so that fast reports are merged. Reports of an item, a problem, a
 * repair count or received download bytes update that state. They post a progress message only
 * when the state says one is due. Begins, section ends, completions and update results go through
 * PostSurely, which tries a refused post again. Repair and download begins reset their part of the
 * state before posting, and a repair's completion is written to the state before its message is
 * posted.
 */
#include "ui/logic/worker_message_observer.h"

#include <chrono>
#include <thread>

#include "ui/logic/worker_messages.h"

namespace orvane {

// Milliseconds on the steady clock since its own epoch; only differences between two readings mean
// anything.
std::uint64_t WorkerMessageObserver::NowMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void WorkerMessageObserver::Pause(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void WorkerMessageObserver::PostSurely(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) {
  // A post that succeeds, or that finds no window, ends the loop at once; only QueueFull repeats.
  // With 10 and 10000 ms, a queue that stays full gets 1001 attempts and 1000 pauses before the
  // message is dropped.
  for (std::uint32_t waited = 0; Post(message, wparam, lparam) == PostResult::QueueFull; waited += kRefusedPostRetryMs) {
    if (waited >= kRefusedPostGiveUpMs) return;
    Pause(kRefusedPostRetryMs);
  }
}

void WorkerMessageObserver::SectionBegun(std::int32_t section, std::int32_t ordinal) {
  PostSurely(WM_SCAN_SECTION_BEGIN, section, ordinal);
}

void WorkerMessageObserver::ProblemFound(std::int32_t section, std::int32_t) {
  // The ordinal is not used; only the section's count grows.
  if (progress_.ScanFound(section, NowMs())) Post(WM_SCAN_PROGRESS, 0, 0);
}

bool WorkerMessageObserver::ScanProgress(const std::wstring& text) {
  if (progress_.ScanItem(text, NowMs())) Post(WM_SCAN_PROGRESS, 0, 0);
  return true;
}

void WorkerMessageObserver::SectionEnded(std::int32_t section, std::int32_t ordinal) {
  PostSurely(WM_SCAN_SECTION_END, section, ordinal);
}

void WorkerMessageObserver::ScanCompleted() { PostSurely(WM_SCAN_COMPLETE, 0, 0); }

void WorkerMessageObserver::RepairBegun(std::int32_t limit) {
  // The state is reset before posting, so the window that handles the begin reads no counts or
  // completion left from an earlier repair.
  progress_.RepairBegun(limit);
  PostSurely(WM_REPAIR_BEGIN, limit, 0);
}

void WorkerMessageObserver::RepairingItem(const std::wstring& display) {
  // The count posted is read from the state again under its lock, so it is the latest one the
  // worker reported.
  if (progress_.RepairItem(display, NowMs())) Post(WM_REPAIR_PROGRESS, progress_.RepairHandled(), 0);
}

void WorkerMessageObserver::RepairProgress(std::int32_t handled) {
  if (progress_.RepairHandled(handled, NowMs())) Post(WM_REPAIR_PROGRESS, handled, 0);
}

void WorkerMessageObserver::RepairCompleted(std::int32_t not_repaired) {
  // The state first: a completion the queue keeps refusing is still found by the window.
  progress_.RepairCompleted(not_repaired);
  PostSurely(WM_REPAIR_COMPLETE, not_repaired, 0);
}

void WorkerMessageObserver::BackupSetFound(const std::wstring& index_path) {
  PostText(WM_BACKUP_FILE_FOUND, index_path);
}

// The update's reports each change what the windows show: none may be lost to a full queue.
void WorkerMessageObserver::UpdateAvailable() { PostSurely(WM_UPDATE_AVAILABLE, 0, 0); }

void WorkerMessageObserver::NoUpdate() { PostSurely(WM_NO_UPDATE, 0, 0); }

void WorkerMessageObserver::CheckFailed() { PostSurely(WM_UPDATE_CHECK_FAILED, 0, 0); }

void WorkerMessageObserver::DownloadBegun(std::uint64_t size) {
  progress_.DownloadBegun();
  PostSurely(WM_DOWNLOAD_BEGIN, static_cast<std::intptr_t>(size), 0);
}

// Progress as state, like the repair's: the window reads the latest count when it handles it.
void WorkerMessageObserver::DownloadProgress(std::uint64_t received) {
  if (progress_.DownloadReceived(received, NowMs()))
    Post(WM_DOWNLOAD_PROGRESS, static_cast<std::intptr_t>(received), 0);
}

void WorkerMessageObserver::DownloadDone() { PostSurely(WM_DOWNLOAD_DONE, 0, 0); }

void WorkerMessageObserver::UpdateInstalled() { PostSurely(WM_UPDATE_INSTALLED, 0, 0); }

void WorkerMessageObserver::UpdateFailed() { PostSurely(WM_UPDATE_FAILED, 0, 0); }

}  // namespace orvane
