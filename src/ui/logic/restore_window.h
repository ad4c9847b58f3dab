#pragma once
// The restore window without its window: controls, texts and places, the rows of backup sets
// and what a press on Restore or Delete does with the row the user has selected.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/restore.h"
#include "ui/logic/list_window_parts.h"

namespace orvane {

namespace restore_ids {
constexpr int kList = 1040, kRestore = 1039, kDelete = 1041, kClose = 1124, kTitle = 1054, kExplanation = 1061;
// The progress line and bar that take the explanation's place while a long restore runs.
constexpr int kProgressText = 1062, kProgressBar = 1063;
}  // namespace restore_ids

namespace restore_places {
constexpr PixelRect kProgressText{35, 66, 381, 20};
constexpr PixelRect kProgressBar{35, 92, 381, 16};
}  // namespace restore_places

extern const wchar_t kRestoreCaption[];      // "Restore Backups"
extern const wchar_t kRestoreTitle[];        // "Recent Registry Backups"
extern const wchar_t kRestoreExplanation[];  // "A registry backup is automatically created ..."

// Outer size of the window; it is centred as if it were kRestorePlaceHeight high.
constexpr int kRestoreWidth = 450, kRestoreHeight = 413, kRestorePlaceHeight = 393;

// Title, explanation, the list, and the buttons in Tab order (list, Delete, Restore, Close).
const std::vector<WindowControl>& RestoreWindowControls();

const std::vector<ListColumn>& RestoreListColumns();  // "Backup Name", "Date"

// What a press did: the message to show ("" for none), the row that left the list (-1: none)
// and the row to show as selected afterwards (-1: none).
struct RestorePress {
  std::wstring message;
  int removed_row = -1;
  int selected_after = -1;
};

// The question before a restore: which backup, of when, and how many items it writes back.
std::wstring RestoreQuestion(const BackupSetRow& row, int items);
// The line over the progress bar while a restore runs.
std::wstring RestoreProgressText(std::int32_t done, std::int32_t total);
// A restore shows its progress once it has run this long; a quick one only blinks the buttons.
constexpr int kRestoreProgressDelayMs = 1000;
// Progress messages come at most this often.
constexpr std::int64_t kRestorePostIntervalMs = 30;

// The restore's figures, kept by the worker and read by the window. A notification is due
// at the first report, then at most every kRestorePostIntervalMs, and always at the end: the
// window shows the latest figures, and its queue never fills.
class RestoreProgressState : public RestoreObserver {
 public:
  void RestoreProgress(std::int32_t done, std::int32_t total) override;
  void RestoreEnded() override;
  // Ready for the next restore.
  void Reset();
  std::int32_t Done() const { return done_.load(); }
  std::int32_t Total() const { return total_.load(); }

 protected:
  ~RestoreProgressState() = default;
  // Tells the window (a posted message); called from the worker.
  virtual void Notify(bool ended) = 0;
  // Milliseconds of a steady clock.
  virtual std::int64_t NowMs() const;

 private:
  std::atomic<std::int32_t> done_{0}, total_{0};
  std::int64_t last_notified_ms_ = -1;  // the worker's own
};

// The listed sets. A press acts on the row the user has selected at that moment (-1 when no
// row is), never on a row remembered from before: after a row leaves the list nothing is
// selected, so the next press asks for a choice instead of acting on a neighbour.
class CRestoreRows {
 public:
  explicit CRestoreRows(RestoreUseCase& restore) : restore_(restore) {}

  // Empties the list, as opening the window does before the sets are reported.
  void Clear() { restore_.Clear(); }
  // Has the sets searched; each arrives as a report for Add.
  void Find(BackupSetObserver& observer) { restore_.FindSets(observer); }
  // Appends the row of an index file (a reported set); false, and nothing added, when that
  // file is listed already (a report that arrived twice).
  bool Add(const std::wstring& index_path);
  const std::vector<BackupSetRow>& Rows() const { return restore_.Sets(); }

  // Writes the selected row's sets back. Sets that came back whole are deleted, and the row
  // leaves the list once none is left; one that did not stays listed and selected, and the
  // message says so.
  RestorePress Restore(int selected_row);
  // The question to ask before restoring the selected row; "" when no row is selected.
  std::wstring Question(int selected_row) const;
  // Restore on the use case's worker: false when nothing was started (no row, or one runs).
  bool Start(int selected_row, RestoreObserver& observer) { return restore_.StartRestore(selected_row, observer); }
  bool Restoring() const { return restore_.Restoring(); }
  // Once the worker is done: what Restore would have returned.
  RestorePress Finish();
  // Waits for a restore under way to end (its result stays for Finish).
  void Wait() { restore_.WaitForRestore(); }
  // Deletes the selected set (no question, no message).
  RestorePress Delete(int selected_row);

 private:
  RestoreUseCase& restore_;
};

}  // namespace orvane
