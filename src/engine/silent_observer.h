/*
 * One class takes the place of each of the four observer interfaces at once. Every override
 * ignores its arguments and does nothing, so scans, repairs, updates and backup-set searches run
 * to their end with no report reaching anyone.
 */
#pragma once
// Observers that report nowhere: for tests, benchmarks and callers that want no reports.
#include <cstdint>
#include <string>

#include "repair/backup_set_observer.h"
#include "repair/repair_observer.h"
#include "scan/scan_observer.h"
#include "update/update_observer.h"

namespace orvane {

// The four bases are joined in one class, so a single object can be handed to any of these
// observers.
class SilentObserver : public ScanObserver, public RepairObserver, public UpdateObserver, public BackupSetObserver {
 public:
  void Notice(const std::wstring&) override {}
  void SectionBegun(std::int32_t, std::int32_t) override {}
  void ProblemFound(std::int32_t, std::int32_t) override {}
  // This is the only override that returns a value, and it answers true on every call.
  bool ScanProgress(const std::wstring&) override { return true; }
  void SectionEnded(std::int32_t, std::int32_t) override {}
  void ScanCompleted() override {}
  void ScanEnded() override {}
  void RepairBegun(std::int32_t) override {}
  void RepairingItem(const std::wstring&) override {}
  void RepairProgress(std::int32_t) override {}
  void RepairCompleted(std::int32_t) override {}
  void UpdateAvailable() override {}
  void NoUpdate() override {}
  void CheckFailed() override {}
  void DownloadBegun(std::uint64_t) override {}
  void DownloadProgress(std::uint64_t) override {}
  void DownloadDone() override {}
  void UpdateInstalled() override {}
  void UpdateFailed() override {}
  void BackupSetFound(const std::wstring&) override {}
};

}  // namespace orvane
