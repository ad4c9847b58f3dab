#pragma once
// The workers' reports as the main window's messages: each observer call becomes exactly one
// posted message (worker_messages.h), in the order of the calls. Notices and the end of a
// scan's thread post nothing: the windows never acted on them. The window adapter
// (ui/windows/window_observer.h) supplies the posting; this class is the only place that
// names a message for a report.
#include <cstdint>
#include <string>

#include "engine/repair.h"
#include "engine/scan.h"
#include "engine/update.h"
#include "engine/restore.h"

namespace orvane {

class WorkerMessageObserver : public ScanObserver,
                              public RepairObserver,
                              public UpdateObserver,
                              public BackupSetObserver {
 public:
  void Notice(const std::wstring&) override {}

  void SectionBegun(std::int32_t section, std::int32_t ordinal) override;
  void ProblemFound(std::int32_t section, std::int32_t ordinal) override;
  bool ScanProgress(const std::wstring& text) override;
  void SectionEnded(std::int32_t section, std::int32_t ordinal) override;
  void ScanCompleted() override;
  void ScanEnded() override {}

  void RepairBegun(std::int32_t limit) override;
  void RepairingItem(const std::wstring& display) override;
  void RepairProgress(std::int32_t handled) override;
  void RepairCompleted(std::int32_t not_repaired) override;

  void BackupSetFound(const std::wstring& index_path) override;

  void UpdateAvailable() override;
  void NoUpdate() override;
  void CheckFailed() override;
  void DownloadBegun(std::uint64_t size) override;
  void DownloadProgress(std::uint64_t received) override;
  void DownloadDone() override;
  void UpdateInstalled() override;
  void UpdateFailed() override;

 protected:
  ~WorkerMessageObserver() = default;
  virtual void Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) = 0;
  // Posts a copy of the text in wParam; false when the copy could not be made.
  virtual bool PostText(std::uint32_t message, const std::wstring& text) = 0;
};

}  // namespace orvane
