#pragma once
// Restoring backups: the backup sets the repairs and removals wrote, listed as the restore
// window and the console show them, and writing a set back or deleting it.
#include <string>
#include <vector>

#include "platform/ports.h"
#include "repair/backup_set_list.h"  // BackupSetRow, RestoreOutcome and the messages a press ends with
#include "repair/backup_set_observer.h"

namespace orvane {

class RestoreUseCase {
 public:
  explicit RestoreUseCase(const Ports& ports) : ports_(ports), sets_(ports) {}

  // A set's own name: its index file's name without ".dat".
  static std::wstring SetName(const std::wstring& index_path);

  // Empties the list.
  void Clear() { sets_ = CBackupSetList(ports_); }
  // Has the backup root searched: each set found is reported to `observer` (with its index
  // file), for Add to list it.
  void FindSets(BackupSetObserver& observer);
  // Lists every set on disk at once.
  void Reload() { sets_.Reload(); }
  // Appends the set of an index file; false, and nothing added, when it is listed already (a
  // report that arrived twice).
  bool Add(const std::wstring& index_path);
  const std::vector<BackupSetRow>& Sets() const { return sets_.Rows(); }

  // Writes the set of the row (-1: none chosen) back and deletes it once it came back whole;
  // returns the message to show. A set not restored in full stays listed.
  std::wstring Restore(int row, RestoreOutcome* outcome = nullptr) { return sets_.Restore(row, outcome); }
  // Deletes the set of the row; returns the message to show ("" when there is none).
  std::wstring Delete(int row) { return sets_.Delete(row); }

 private:
  Ports ports_;
  CBackupSetList sets_;
};

}  // namespace orvane
