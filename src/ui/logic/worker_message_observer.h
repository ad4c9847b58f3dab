#pragma once
// The workers' reports as the main window's messages (worker_messages.h). Progress is state
// (worker_progress.h): counts and item texts of the scan and the repair are kept, and a
// progress message (WM_SCAN_PROGRESS, WM_REPAIR_PROGRESS) tells the window to read them, at
// most one waiting at a time and one per kProgressPostIntervalMs. Begins, section ends and
// completions are posted for each report, and a refused post of one of them is tried again
// for a while. Notices and the end of a scan's thread post nothing: the windows never acted on
// them. The window adapter (ui/windows/window_observer.h) supplies the posting; this class is
// the only place that names a message for a report.
#include <cstdint>
#include <string>

#include "engine/repair.h"
#include "engine/scan.h"
#include "engine/update.h"
#include "engine/restore.h"
#include "ui/logic/worker_progress.h"

namespace orvane {

// A begin, end or completion the queue refused is tried again this often, for this long;
// after that only the window's timer finds it, in the progress state.
constexpr std::uint32_t kRefusedPostRetryMs = 10;
constexpr std::uint32_t kRefusedPostGiveUpMs = 10000;

enum class PostResult : std::uint8_t {
  Posted,
  QueueFull,  // the receiver's queue refused it for now: worth trying again
  NoWindow,   // nobody to post to: trying again cannot help
};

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

  // The state the progress windows read.
  WorkerProgress& Progress() { return progress_; }

 protected:
  ~WorkerMessageObserver() = default;
  virtual PostResult Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) = 0;
  // Posts a copy of the text in wParam; false when the copy could not be made.
  virtual bool PostText(std::uint32_t message, const std::wstring& text) = 0;
  // A clock that only goes forward, and a pause of the reporting thread; tests fake both.
  virtual std::uint64_t NowMs();
  virtual void Pause(std::uint32_t ms);

 private:
  // A message that must arrive: tried again while the queue refuses it, up to the limit.
  void PostSurely(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam);

  WorkerProgress progress_;
};

}  // namespace orvane
