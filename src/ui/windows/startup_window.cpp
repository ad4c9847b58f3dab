#include "ui/windows/startup_window.h"

#include "ui/controls/skin_palette.h"

namespace orvane {

bool CManageStartupDialog::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, kStartupCaption, kStartupWidth, kStartupHeight, kStartupPlaceHeight,
                           std::move(closed));
}

void CManageStartupDialog::Build() {
  using namespace startup_ids;
  SetBackground(60, {}, {});
  for (const WindowControl& c : StartupWindowControls()) {
    switch (c.id) {
      case kTitle:
        AddLabel(c.id, c.place, c.text, L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
        break;
      case kList:
        list_.Create(hwnd(), c.id, Place(c.place), StartupListColumns(), dpi());
        break;
      default:
        AddButton(c.id, c.place, c.text);
        break;
    }
  }
  rows_.Reload();
  Fill();
  SetFocus(list_.hwnd());
}

void CManageStartupDialog::Fill() {
  list_.Clear();
  for (const CRegistryItem& item : rows_.Rows()) list_.AppendRow(StartupRowTexts(item));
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
