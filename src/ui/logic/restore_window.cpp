/*
 * Pairs the restore window's fixed layout and texts with the logic behind its buttons.
 * RestoreProgressState takes progress from the restore worker, keeps the latest figures in atomics
 * and throttles the window's notifications. CRestoreRows passes each press to the restore use
 * case. It compares the number of listed sets before and after to tell the window which row left
 * the list and which stays selected.
 */
#include "ui/logic/restore_window.h"

#include <chrono>

#include "base/text.h"

namespace orvane {

const wchar_t kRestoreCaption[] = L"Restore Backups";
const wchar_t kRestoreTitle[] = L"Recent Registry Backups";
const wchar_t kRestoreExplanation[] =
    L"A registry backup is automatically created anytime you run a PC repair. If you want to restore a previous "
    L"registry configuration, please select one of the dates below and click on the \"Restore\" button.";

const std::vector<WindowControl>& RestoreWindowControls() {
  using namespace restore_ids;
  static const std::vector<WindowControl> controls = {
      // Wide enough for the title and the explanation in the fonts that stand in for Arial.
      {kTitle, {35, 24, 381, 31}, kRestoreTitle},
      {kExplanation, {35, 64, 381, 56}, kRestoreExplanation},
      // The list fills the room between the explanation and the buttons.
      {kList, {35, 124, 381, 216}, nullptr},
      {kDelete, {135, 350, 81, 21}, L"Delete"},
      {kRestore, {235, 350, 81, 21}, L"Restore"},
      {kClose, {335, 350, 81, 21}, L"Close"},
  };
  return controls;
}

const std::vector<ListColumn>& RestoreListColumns() {
  // The date takes what the name leaves, so that no column runs past the list's edge.
  static const std::vector<ListColumn> columns = {{L"Backup Name", 150}, {L"Date", 0}};
  return columns;
}

std::wstring RestoreQuestion(const BackupSetRow& row, int items) {
  std::wstring text = L"Restore the backup \"" + row.name + L"\" of " + row.date + L"?\n\n";
  if (items == 0) return text + L"It holds nothing to write back; it will be deleted.";
  return text + L"Its " + Decimal(items) + (items == 1 ? L" item" : L" items") +
         L" will be written back where they were, replacing what is there now.";
}

std::wstring RestoreProgressText(std::int32_t done, std::int32_t total) {
  return L"Restoring: " + Decimal(done) + L" of " + Decimal(total) + L" items";
}

void RestoreProgressState::RestoreProgress(std::int32_t done, std::int32_t total) {
  // Total is stored before done, so a reader that loads Done first and sees the new value also
  // sees a total at least that recent.
  total_.store(total);
  done_.store(done);
  const std::int64_t now = NowMs();
  // -1 means nothing has been sent yet, so the first report always notifies. Later reports within
  // 30 ms are not sent, but their figures are already stored for the next notification or the end.
  if (last_notified_ms_ >= 0 && now - last_notified_ms_ < kRestorePostIntervalMs) return;
  last_notified_ms_ = now;
  Notify(false);
}

// The end notifies regardless of the interval, so the window gets the final figures.
void RestoreProgressState::RestoreEnded() { Notify(true); }

void RestoreProgressState::Reset() {
  done_.store(0);
  total_.store(0);
  // last_notified_ms_ is a plain member that the worker writes, so Reset belongs between restores,
  // not during one.
  last_notified_ms_ = -1;
}

std::int64_t RestoreProgressState::NowMs() const {
  using namespace std::chrono;
  // A steady clock, so the interval is not thrown off when the wall clock is changed.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool CRestoreRows::Add(const std::wstring& index_path) { return restore_.Add(index_path); }

RestorePress CRestoreRows::Restore(int selected_row) {
  const std::size_t before = restore_.Sets().size();
  RestorePress press;
  press.message = restore_.Restore(selected_row);
  // A smaller set count means the row was removed. Otherwise an in-range row stays selected, and
  // -1 or an out-of-range row returns only the message.
  if (restore_.Sets().size() < before) press.removed_row = selected_row;
  else if (selected_row >= 0 && static_cast<std::size_t>(selected_row) < before) press.selected_after = selected_row;
  return press;
}

std::wstring CRestoreRows::Question(int selected_row) const {
  if (selected_row < 0 || static_cast<std::size_t>(selected_row) >= restore_.Sets().size()) return L"";
  return RestoreQuestion(restore_.Sets()[static_cast<std::size_t>(selected_row)], restore_.ItemCount(selected_row));
}

RestorePress CRestoreRows::Finish() {
  const std::size_t before = restore_.Sets().size();
  int row = -1;
  RestorePress press;
  press.message = restore_.FinishRestore(&row);
  // A negative row from FinishRestore leaves only the message to return.
  if (row < 0) return press;
  if (restore_.Sets().size() < before) press.removed_row = row;
  else press.selected_after = row;
  return press;
}

RestorePress CRestoreRows::Delete(int selected_row) {
  const std::size_t before = restore_.Sets().size();
  RestorePress press;
  press.message = restore_.Delete(selected_row);
  // After a delete nothing is selected: selected_after stays -1.
  if (restore_.Sets().size() < before) press.removed_row = selected_row;
  return press;
}

}  // namespace orvane
