/*
 * Records every callback of the scan, repair, update and backup-set observer interfaces, so a test
 * can check what a worker reported and in what order. Each callback becomes one Reported entry
 * appended under a single mutex, and the getters return copies, so a test thread can read while a
 * worker keeps reporting. Notices and scan ends are kept apart from the ordered list. A subclass
 * can run test code at a chosen repair item.
 */
#pragma once
// An observer of every worker that keeps what was reported, in order, for tests.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "repair/backup_set_observer.h"
#include "repair/repair_observer.h"
#include "scan/scan_observer.h"
#include "update/update_observer.h"

namespace orvane {

// The trailing notes name what each report fills: section and ordinal go in first and second, a
// lone number in first, a string in text.
enum class Report : std::uint8_t {
  SectionBegun,      // section, ordinal
  ProblemFound,      // section, ordinal
  ScanProgress,      // text
  SectionEnded,      // section, ordinal
  ScanCompleted,
  RepairBegun,       // limit
  RepairingItem,     // text
  RepairProgress,    // handled
  RepairCompleted,   // not repaired
  BackupSetFound,    // text
  UpdateAvailable,
  NoUpdate,
  CheckFailed,
  DownloadBegun,     // size
  DownloadProgress,  // received
  DownloadDone,
  UpdateInstalled,
  UpdateFailed,
};

// Fields a report does not use stay 0 or empty.
struct Reported {
  Report what;
  std::int64_t first = 0;
  std::int64_t second = 0;
  std::wstring text;
};

class RecordingObserver : public ScanObserver, public RepairObserver, public UpdateObserver, public BackupSetObserver {
 public:
  void Notice(const std::wstring& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    notices_.push_back(text);
  }
  void SectionBegun(std::int32_t section, std::int32_t ordinal) override {
    Add({Report::SectionBegun, section, ordinal, {}});
  }
  void ProblemFound(std::int32_t section, std::int32_t ordinal) override {
    Add({Report::ProblemFound, section, ordinal, {}});
  }
  // Every call answers true.
  bool ScanProgress(const std::wstring& text) override {
    Add({Report::ScanProgress, 0, 0, text});
    return true;
  }
  void SectionEnded(std::int32_t section, std::int32_t ordinal) override {
    Add({Report::SectionEnded, section, ordinal, {}});
  }
  void ScanCompleted() override { Add({Report::ScanCompleted, 0, 0, {}}); }
  // Not a report of its own: the scans' ends are counted apart.
  void ScanEnded() override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++scans_ended_;
  }
  void RepairBegun(std::int32_t limit) override { Add({Report::RepairBegun, limit, 0, {}}); }
  void RepairingItem(const std::wstring& display) override { Add({Report::RepairingItem, 0, 0, display}); }
  void RepairProgress(std::int32_t handled) override { Add({Report::RepairProgress, handled, 0, {}}); }
  void RepairCompleted(std::int32_t not_repaired) override { Add({Report::RepairCompleted, not_repaired, 0, {}}); }
  void BackupSetFound(const std::wstring& path) override { Add({Report::BackupSetFound, 0, 0, path}); }
  void UpdateAvailable() override { Add({Report::UpdateAvailable, 0, 0, {}}); }
  void NoUpdate() override { Add({Report::NoUpdate, 0, 0, {}}); }
  void CheckFailed() override { Add({Report::CheckFailed, 0, 0, {}}); }
  void DownloadBegun(std::uint64_t size) override {
    Add({Report::DownloadBegun, static_cast<std::int64_t>(size), 0, {}});
  }
  void DownloadProgress(std::uint64_t received) override {
    Add({Report::DownloadProgress, static_cast<std::int64_t>(received), 0, {}});
  }
  void DownloadDone() override { Add({Report::DownloadDone, 0, 0, {}}); }
  void UpdateInstalled() override { Add({Report::UpdateInstalled, 0, 0, {}}); }
  void UpdateFailed() override { Add({Report::UpdateFailed, 0, 0, {}}); }

  std::vector<std::wstring> Notices() {
    std::lock_guard<std::mutex> lock(mutex_);
    return notices_;
  }
  // Returns a copy taken under the lock, so later reports do not change it.
  std::vector<Reported> Reports() {
    std::lock_guard<std::mutex> lock(mutex_);
    return reports_;
  }
  int ScansEnded() {
    std::lock_guard<std::mutex> lock(mutex_);
    return scans_ended_;
  }
  // Only the ordered reports are cleared; notices and the scan-end count are kept.
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.clear();
  }

 private:
  void Add(Reported r) {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.push_back(std::move(r));
  }

  std::mutex mutex_;
  std::vector<Reported> reports_;
  std::vector<std::wstring> notices_;
  int scans_ended_ = 0;
};

// A recording observer that runs `on_item` while the problem numbered `at` (from 0) is being
// repaired: a test's way to act in the middle of a repair (stop it, swap a folder).
class RepairItemHookObserver : public RecordingObserver {
 public:
  std::function<void()> on_item;
  int at = -1;
  // The report is recorded before the hook runs, and the recording lock is already released, so
  // on_item may call the observer's getters.
  void RepairingItem(const std::wstring& display) override {
    RecordingObserver::RepairingItem(display);
    // items_ counts every RepairingItem call from 0, so with at = 2 the hook runs during the third
    // item; the default at of -1 never matches.
    if (items_++ == at && on_item) on_item();
  }

 private:
  int items_ = 0;
};

}  // namespace orvane
