#pragma once
// The backup sets on disk as the restore window lists them, one row per run (the sets one
// repair, startup item removal or custom solution wrote), and what its Restore and Delete
// buttons do with a row. The window only draws the rows and shows the returned messages.
#include <string>
#include <vector>

#include "platform/ports.h"
#include "repair/backup_set_observer.h"
#include "repair/backup_store.h"
#include "repair/restore.h"
#include "repair/restore_observer.h"

namespace orvane {

// Index files ("*.dat") directly in the backup root, in the order the platform lists them.
std::vector<std::wstring> FindBackupSetPaths(FilePort& files);
// Reports each of them, as the window's initialisation asks for.
void ReportBackupSetsFound(FilePort& files, BackupSetObserver& observer);

// What made a run's sets, as its row names it: "Registry repair", "Junk and internet
// cleaning" or "Repair and cleaning" for a repair by the kinds it backed up,
// "Startup manager", "Custom solution". Sets of earlier versions are named by their kind.
std::wstring BackupRunTitle(BackupMaker maker, const std::vector<BackupKind>& kinds);
// The title of a run of this one set.
std::wstring BackupSetName(const std::wstring& index_path);
// "%A, %B %d, %Y %H:%M", e.g. Tuesday, May 21, 2013 14:32.
std::wstring BackupDateText(const LocalDateTime& time);

extern const wchar_t kRestoreNoSelection[];  // "Please make a single selection first."
extern const wchar_t kDeleteNoSelection[];   // "Please make a selection first."
extern const wchar_t kRestoreDone[];         // "A previous registry configuration has been successfully restored."

struct BackupSetRow {
  std::wstring path;                // index file of the run's first set found
  std::vector<std::wstring> paths;  // index files of all its sets, `path` first
  std::wstring run;                 // the run's name
  std::wstring name;                // Backup Name column
  std::wstring date;                // Date column: the first index file's creation time, local
};

// What a restore of a row's sets did; made on any thread, applied to the list on the window's.
struct SetsRestored {
  RestoreOutcome outcome;           // summed over the sets
  std::vector<std::wstring> kept;   // index files of the sets that did not come back whole
  std::wstring message;
};

// Writes the sets back, each by its kind, and deletes each one that came back whole. Touches
// only the files and the registry, so it may run on a worker; reports every record handled.
SetsRestored RestoreSets(const Ports& ports, const std::vector<std::wstring>& index_paths,
                         RestoreObserver* observer = nullptr);

class CBackupSetList {
 public:
  explicit CBackupSetList(const Ports& ports) : ports_(ports) {}

  // The rows of every set on disk (what opening the window shows).
  void Reload();
  // A set the search reported: joins the row of its run, or starts a row at the end.
  void Add(const std::wstring& index_path);
  const std::vector<BackupSetRow>& Rows() const { return rows_; }
  // Records in the sets of the row (0 for none selected): what a restore would write back.
  int ItemCount(int row) const;

  // Restores the sets of the row (-1: none selected) and deletes those that came back whole;
  // returns the message to show. Sets that could not be read or written back in full are
  // kept, the row with them, and the message says so.
  std::wstring Restore(int row, RestoreOutcome* outcome = nullptr);
  // The second half of Restore, for a restore that ran elsewhere: drops the row's sets that
  // are gone and the row once none is left.
  std::wstring Restored(int row, const SetsRestored& result);
  // Deletes the sets of the row; returns the message to show ("" when there is none).
  std::wstring Delete(int row);

  bool Valid(int row) const { return row >= 0 && static_cast<std::size_t>(row) < rows_.size(); }

 private:
  void RemoveRow(int row);

  Ports ports_;
  std::vector<BackupSetRow> rows_;
};

}  // namespace orvane
