#include "ui/windows/restore_window.h"

#include "ui/controls/skin_palette.h"

namespace orvane {

bool CRestoreBackupsDialog::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, kRestoreCaption, kRestoreWidth, kRestoreHeight, kRestorePlaceHeight,
                           std::move(closed));
}

void CRestoreBackupsDialog::Build() {
  using namespace restore_ids;
  SetBackground(60, {}, {});
  for (const WindowControl& c : RestoreWindowControls()) {
    switch (c.id) {
      case kTitle:
        AddLabel(c.id, c.place, c.text, L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
        break;
      case kExplanation:
        AddLabel(c.id, c.place, c.text, L"Arial", 8, FW_NORMAL, RGB(0, 0, 0), 0);
        break;
      case kList:
        list_.Create(hwnd(), c.id, Place(c.place), RestoreListColumns(), dpi());
        break;
      default:
        AddButton(c.id, c.place, c.text);
        break;
    }
  }
  // The rows come from the search's reports, in the order it finds the sets.
  rows_.Clear();
  list_.Clear();
  rows_.Find(observer_);
  SetFocus(list_.hwnd());
}

void CRestoreBackupsDialog::OnBackupFileFound(const std::wstring& index_path) {
  if (!IsOpen() || !rows_.Add(index_path)) return;
  const BackupSetRow& row = rows_.Rows().back();
  list_.AppendRow({row.name, row.date});
}

void CRestoreBackupsDialog::OnCommand(int id) {
  using namespace restore_ids;
  switch (id) {
    case kRestore:
      Show(rows_.Restore(list_.SelectedRow()));
      break;
    case kDelete:
      Show(rows_.Delete(list_.SelectedRow()));
      break;
    case kClose:
      EndWith(IDCANCEL);
      break;
  }
}

void CRestoreBackupsDialog::Show(const RestorePress& press) {
  if (press.removed_row >= 0) list_.DeleteRow(press.removed_row);
  list_.Select(press.selected_after);
  if (!press.message.empty()) Prompt(press.message);
}

}  // namespace orvane
