#pragma once
// The restore window without its window: controls, texts and places, the rows of backup sets
// and what a press on Restore or Delete does with the row the user has selected.
#include <string>
#include <vector>

#include "engine/restore.h"
#include "ui/logic/list_window_parts.h"

namespace orvane {

namespace restore_ids {
constexpr int kList = 1040, kRestore = 1039, kDelete = 1041, kClose = 1124, kTitle = 1054, kExplanation = 1061;
}  // namespace restore_ids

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

  // Writes the selected set back. A set that came back whole is deleted and leaves the list;
  // one that did not stays listed and selected, and the message says so.
  RestorePress Restore(int selected_row);
  // Deletes the selected set (no question, no message).
  RestorePress Delete(int selected_row);

 private:
  RestoreUseCase& restore_;
};

}  // namespace orvane
