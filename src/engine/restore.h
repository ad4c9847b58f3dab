#pragma once
// Restoring backups: the backup sets the repairs and removals wrote, listed one row per run as
// the restore window and the console show them, and writing a row's sets back or deleting
// them. The window's restore runs on a worker thread and reports to a RestoreObserver.
#include <atomic>
#include <string>
#include <vector>

#include "base/worker_thread.h"
#include "platform/ports.h"
#include "repair/backup_set_list.h"  // BackupSetRow, RestoreOutcome and the messages a press ends with
#include "repair/backup_set_observer.h"
#include "repair/restore_observer.h"

namespace orvane {

class RestoreUseCase {
 public:
  explicit RestoreUseCase(const Ports& ports) : ports_(ports), sets_(ports) {}
  ~RestoreUseCase() { worker_.Join(); }
  RestoreUseCase(const RestoreUseCase&) = delete;
  RestoreUseCase& operator=(const RestoreUseCase&) = delete;

  // A set's own name: its index file's name without ".dat".
  static std::wstring SetName(const std::wstring& index_path);

  // Empties the list (not while a restore runs: its row would be lost).
  void Clear();
  // Has the backup root searched: each set found is reported to `observer` (with its index
  // file), for Add to list it.
  void FindSets(BackupSetObserver& observer);
  // Lists every set on disk at once.
  void Reload() { sets_.Reload(); }
  // Adds the set of an index file to the row of its run; false, and nothing added, when it is
  // listed already (a report that arrived twice).
  bool Add(const std::wstring& index_path);
  const std::vector<BackupSetRow>& Sets() const { return sets_.Rows(); }
  // Records the row's sets hold: what its restore writes back.
  int ItemCount(int row) const { return sets_.ItemCount(row); }

  // Writes the sets of the row (-1: none chosen) back and deletes those that came back whole;
  // returns the message to show. A row not restored in full stays listed.
  std::wstring Restore(int row, RestoreOutcome* outcome = nullptr) { return sets_.Restore(row, outcome); }
  // The same on a worker thread: false (nothing started) when no row is chosen or a restore
  // runs or has not been finished yet. The observer hears the progress and the end, from the worker; it must outlive it.
  bool StartRestore(int row, RestoreObserver& observer);
  // True from StartRestore until the worker has finished (its RestoreEnded included).
  bool Restoring() const { return running_.load(); }
  // Once Restoring() is false: waits for the worker's thread, applies the result to the list
  // and returns the row it restored (-1: none) and the message to show.
  std::wstring FinishRestore(int* row = nullptr, RestoreOutcome* outcome = nullptr);
  // Waits for the worker's end; its result stays for FinishRestore.
  void WaitForRestore() { worker_.Join(); }
  // Deletes the sets of the row; returns the message to show ("" when there is none). Nothing
  // is deleted while a restore runs or waits to be finished.
  std::wstring Delete(int row) { return Unfinished() ? L"" : sets_.Delete(row); }

 private:
  // A restore runs, or has ended and its result is not yet applied: the rows must keep their
  // places until FinishRestore applies it to the row it restored.
  bool Unfinished() const { return Restoring() || restoring_row_ >= 0; }

  Ports ports_;
  CBackupSetList sets_;
  WorkerThread worker_;
  std::atomic<bool> running_{false};
  int restoring_row_ = -1;
  SetsRestored result_;  // written by the worker before running_ clears
};

}  // namespace orvane
