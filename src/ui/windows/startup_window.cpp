/*
 * Shows the startup entries from CStartupRows in the list tool dialog and removes the selected
 * one. Build reloads the rows on each opening. After a removal, the list is filled again only when
 * the rows were reloaded, but the message is shown either way.
 */
#include "ui/windows/startup_window.h"

namespace orvane {

bool CManageStartupDialog::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, kStartupCaption, kStartupWidth, kStartupHeight, kStartupPlaceHeight,
                           std::move(closed));
}

void CManageStartupDialog::Build() {
  BuildControls(StartupWindowControls(), startup_ids::kTitle, startup_ids::kList, StartupListColumns());
  rows_.Reload();
  Fill();
  SetFocus(list_.hwnd());
}

void CManageStartupDialog::Fill() {
  std::vector<std::vector<std::wstring>> rows;
  for (const CRegistryItem& item : rows_.Rows()) rows.push_back(StartupRowTexts(item));
  ShowRows(rows);
}

void CManageStartupDialog::OnCommand(int id) {
  using namespace startup_ids;
  if (id == kClose) {
    EndWith(IDCANCEL);
  } else if (id == kRemove) {
    CStartupRows::Press press = rows_.Remove(list_.SelectedRow());
    if (press.reloaded) Fill();
    Prompt(press.message, MB_OK | MB_ICONEXCLAMATION);
  }
}

}  // namespace orvane
