#pragma once
// The backup sets on disk as the restore window lists them, and what its Restore and Delete
// buttons do with a row. The window only draws the rows and shows the returned messages.
#include <string>
#include <vector>

#include "platform/ports.h"
#include "repair/backup_set_observer.h"
#include "repair/restore.h"

namespace orvane {

// Index files ("*.dat") directly in the backup root, in the order the platform lists them.
std::vector<std::wstring> FindBackupSetPaths(FilePort& files);
// Reports each of them, as the window's initialisation asks for.
void ReportBackupSetsFound(FilePort& files, BackupSetObserver& observer);

// "Junk Cleaner", "Internet Cleaner", "ShortCut Cleaner" or "Registry Cleaner", by the kind
// in the set's file name (not by the folders above it, which may hold any word).
std::wstring BackupSetName(const std::wstring& index_path);
// "%A, %B %d, %Y %H:%M", e.g. Tuesday, May 21, 2013 14:32.
std::wstring BackupDateText(const LocalDateTime& time);

extern const wchar_t kRestoreNoSelection[];  // "Please make a single selection first."
extern const wchar_t kDeleteNoSelection[];   // "Please make a selection first."
extern const wchar_t kRestoreDone[];         // "A previous registry configuration has been successfully restored."

struct BackupSetRow {
  std::wstring path;  // index file
  std::wstring name;  // Backup Name column
  std::wstring date;  // Date column: the index file's creation time, local
};

class CBackupSetList {
 public:
  explicit CBackupSetList(const Ports& ports) : ports_(ports) {}

  // The rows of every set on disk (what opening the window shows).
  void Reload();
  // One more row at the end (a set the search reported).
  void Add(const std::wstring& index_path);
  const std::vector<BackupSetRow>& Rows() const { return rows_; }

  // Restores the set of the row (-1: none selected) and deletes it once it came back whole;
  // returns the message to show. A set that could not be read or written back in full is
  // kept, and the message says so.
  std::wstring Restore(int row, RestoreOutcome* outcome = nullptr);
  // Deletes the set of the row; returns the message to show ("" when there is none).
  std::wstring Delete(int row);

 private:
  bool Valid(int row) const { return row >= 0 && static_cast<std::size_t>(row) < rows_.size(); }
  void RemoveRow(int row);

  Ports ports_;
  std::vector<BackupSetRow> rows_;
};

}  // namespace orvane
