#pragma once
// Progress as state: the scan's and the repair's latest counts and item text, written by the
// worker's reports and read by the window whenever it redraws. A report only posts a progress
// message when the window took the last one and kProgressPostInterval has passed since, so
// however fast a worker reports, the queue holds at most one progress message and input
// (Abort, the tray) is never queued behind a flood. Begins, section ends and completions are
// posted on their own, always. Any thread may call it.
#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "scan/sections.h"

namespace orvane {

// At most one progress message per this many milliseconds.
constexpr std::uint64_t kProgressPostIntervalMs = 30;

struct ScanProgressState {
  std::array<std::int32_t, kSectionCount> found{};  // problems found per section
  std::wstring item;                                 // the item being examined
  std::uint64_t item_serial = 0;                     // grows with every new item
};

struct RepairProgressState {
  std::int32_t limit = 0;
  std::int32_t handled = 0;
  std::wstring item;  // the problem being repaired
  std::uint64_t item_serial = 0;
  bool completed = false;
  std::int32_t not_repaired = 0;
};

class WorkerProgress {
 public:
  // The worker's side. Each returns true when a progress message should be posted now.
  bool ScanItem(const std::wstring& text, std::uint64_t now_ms);
  bool ScanFound(int section, std::uint64_t now_ms);
  void ScanReset();
  void RepairBegun(std::int32_t limit);
  bool RepairItem(const std::wstring& text, std::uint64_t now_ms);
  bool RepairHandled(std::int32_t handled, std::uint64_t now_ms);
  void RepairCompleted(std::int32_t not_repaired);
  std::int32_t RepairHandled();
  void DownloadBegun();
  bool DownloadReceived(std::uint64_t received, std::uint64_t now_ms);

  // The window's side: the latest state; taking it lets the next report post again.
  ScanProgressState TakeScan();
  RepairProgressState TakeRepair();
  std::uint64_t TakeDownload();  // bytes received so far

 private:
  struct Gate {
    bool waiting = false;      // a progress message is posted and not yet taken
    bool posted_once = false;  // the first report posts at once
    std::uint64_t last_ms = 0;
  };
  // Decides under the lock whether a report posts.
  static bool Due(Gate& gate, std::uint64_t now_ms);

  std::mutex lock_;
  ScanProgressState scan_;
  RepairProgressState repair_;
  std::uint64_t download_received_ = 0;
  Gate scan_gate_, repair_gate_, download_gate_;
};

}  // namespace orvane
