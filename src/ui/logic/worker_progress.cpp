/*
 * Keeps the latest scan, repair and download progress behind one mutex, with one Gate for each
 * kind that decides when a worker's report should post a progress message. Worker-side calls write
 * the state and ask Due. The window's Take calls copy the state and clear the gate's waiting flag,
 * which is what lets the next report post. Begins and resets replace both the state and the gate.
 */
#include "ui/logic/worker_progress.h"

namespace orvane {

// Example: a post at 100 ms is taken at 105. A report at 120 is refused (20 < 30); one at 131
// posts and sets last_ms to 131. Nothing posts while a message is still waiting, however much time
// passes.
bool WorkerProgress::Due(Gate& gate, std::uint64_t now_ms) {
  if (gate.waiting) return false;
  if (gate.posted_once && now_ms - gate.last_ms < kProgressPostIntervalMs) return false;
  gate.waiting = true;
  gate.posted_once = true;
  gate.last_ms = now_ms;
  return true;
}

bool WorkerProgress::ScanItem(const std::wstring& text, std::uint64_t now_ms) {
  std::lock_guard<std::mutex> hold(lock_);
  scan_.item.assign(text);
  ++scan_.item_serial;
  return Due(scan_gate_, now_ms);
}

bool WorkerProgress::ScanFound(int section, std::uint64_t now_ms) {
  std::lock_guard<std::mutex> hold(lock_);
  // A section outside 0 to kSectionCount - 1 is not counted, but the report can still post.
  if (section >= 0 && section < kSectionCount) ++scan_.found[static_cast<std::size_t>(section)];
  return Due(scan_gate_, now_ms);
}

void WorkerProgress::ScanReset() {
  std::lock_guard<std::mutex> hold(lock_);
  scan_ = ScanProgressState{};
  scan_gate_ = Gate{};
}

void WorkerProgress::RepairBegun(std::int32_t limit) {
  std::lock_guard<std::mutex> hold(lock_);
  repair_ = RepairProgressState{};
  repair_.limit = limit;
  // The gate is replaced too, so a waiting flag left by an earlier repair cannot keep this one
  // from posting.
  repair_gate_ = Gate{};
}

bool WorkerProgress::RepairItem(const std::wstring& text, std::uint64_t now_ms) {
  std::lock_guard<std::mutex> hold(lock_);
  repair_.item.assign(text);
  ++repair_.item_serial;
  return Due(repair_gate_, now_ms);
}

bool WorkerProgress::RepairHandled(std::int32_t handled, std::uint64_t now_ms) {
  std::lock_guard<std::mutex> hold(lock_);
  repair_.handled = handled;
  return Due(repair_gate_, now_ms);
}

void WorkerProgress::RepairCompleted(std::int32_t not_repaired) {
  std::lock_guard<std::mutex> hold(lock_);
  repair_.completed = true;
  repair_.not_repaired = not_repaired;
}

std::int32_t WorkerProgress::RepairHandled() {
  std::lock_guard<std::mutex> hold(lock_);
  return repair_.handled;
}

void WorkerProgress::DownloadBegun() {
  std::lock_guard<std::mutex> hold(lock_);
  download_received_ = 0;
  download_gate_ = Gate{};
}

bool WorkerProgress::DownloadReceived(std::uint64_t received, std::uint64_t now_ms) {
  std::lock_guard<std::mutex> hold(lock_);
  download_received_ = received;
  return Due(download_gate_, now_ms);
}

std::uint64_t WorkerProgress::TakeDownload() {
  std::lock_guard<std::mutex> hold(lock_);
  download_gate_.waiting = false;
  return download_received_;
}

ScanProgressState WorkerProgress::TakeScan() {
  std::lock_guard<std::mutex> hold(lock_);
  scan_gate_.waiting = false;
  return scan_;
}

RepairProgressState WorkerProgress::TakeRepair() {
  std::lock_guard<std::mutex> hold(lock_);
  repair_gate_.waiting = false;
  return repair_;
}

}  // namespace orvane
