/*
 * Shared steps for the list tool windows: BuildControls makes the title, the list and the buttons
 * from a control table, and ShowRows refills the list from row texts.
 */
#include "ui/windows/list_tool_dialog.h"

#include "ui/controls/skin_palette.h"

namespace orvane {

void CListToolDialog::BuildControls(const std::vector<WindowControl>& controls, int title_id, int list_id,
                                    const std::vector<ListColumn>& columns) {
  // A 60 pixel header band at 96 dpi, with no panels or texts.
  SetBackground(60, {}, {});
  for (const WindowControl& c : controls) {
    if (c.id == title_id) AddLabel(c.id, c.place, c.text, L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
    else if (c.id == list_id) list_.Create(hwnd(), c.id, Place(c.place), columns, dpi());
    else AddButton(c.id, c.place, c.text);
  }
}

void CListToolDialog::ShowRows(const std::vector<std::vector<std::wstring>>& rows) {
  // Redraw is off during the refill and the list is invalidated once after it, so a long list
  // repaints once instead of per row.
  SendMessageW(list_.hwnd(), WM_SETREDRAW, FALSE, 0);
  list_.Clear();
  for (const std::vector<std::wstring>& texts : rows) list_.AppendRow(texts);
  SendMessageW(list_.hwnd(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_.hwnd(), nullptr, TRUE);
}

}  // namespace orvane
