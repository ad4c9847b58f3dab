/*
 * Draws all summary rows in one child control and presents each row to screen readers as a list
 * item. Create stores the rows and the table's top-left corner, both in the parent's client
 * coordinates. InTable shifts those stored rectangles into the table's own client space, both for
 * painting and for the accessible child places. Paint draws into a memory bitmap and copies it out
 * with a single BitBlt.
 */
#include "ui/windows/repair_summary_table.h"

namespace orvane {
namespace {

constexpr wchar_t kClass[] = L"OrvaneSummaryTable";

}  // namespace

bool CRepairSummaryTable::Create(HWND parent, int id, const RECT& place, std::vector<SummaryTableRow> rows) {
  RegisterClassOnce(kClass, LoadCursorW(nullptr, IDC_ARROW));
  // InTable subtracts origin_: with a table whose left edge is 30, a cell placed at parent x 40
  // draws at x 10.
  origin_ = {place.left, place.top};
  rows_ = std::move(rows);
  font_.reset(MakeFont(L"Arial", 10, FW_NORMAL));
  SetAccessibleName(L"Sections");
  return CreateAs(kClass, 0, WS_CHILD | WS_VISIBLE, L"", place.left, place.top, place.right - place.left,
                  place.bottom - place.top, parent, id);
}

RECT CRepairSummaryTable::InTable(RECT r) const {
  OffsetRect(&r, -origin_.x, -origin_.y);
  return r;
}

void CRepairSummaryTable::Paint(HDC target) {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  ScopedMemoryDc dc(CreateCompatibleDC(target));
  ScopedBitmap surface(CreateCompatibleBitmap(target, rc.right, rc.bottom));
  ScopedSelect surface_sel(dc.get(), surface.get());
  PaintBackdrop(dc.get());  // the ruled lines under the rows are the parent's
  SetBkMode(dc.get(), TRANSPARENT);
  ScopedSelect font(dc.get(), font_.get());
  for (const SummaryTableRow& row : rows_) {
    for (const SummaryTableCell& cell : row.cells) {
      RECT box = InTable(cell.place);
      ::SetTextColor(dc.get(), cell.colour);
      DrawTextW(dc.get(), cell.text.c_str(), -1, &box, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    }
  }
  BitBlt(target, 0, 0, rc.right, rc.bottom, dc.get(), 0, 0, SRCCOPY);
}

LRESULT CRepairSummaryTable::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT:
      return PaintWith([this](HDC dc) { Paint(dc); });
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased; Paint covers the whole client area from its
      // own bitmap, so a separate erase would only flicker.
      return 1;
  }
  return SkinWindow::Handle(msg, wparam, lparam);
}

bool CRepairSummaryTable::AccessibleFactsOf(long child, AccessibleFacts& out) const {
  if (child == CHILDID_SELF) {
    out.name = accessible_name();
    out.role = ROLE_SYSTEM_LIST;
    out.state = WindowState(hwnd()) | STATE_SYSTEM_READONLY;
    return true;
  }
  // Children count from 1 because 0 is CHILDID_SELF, so child 1 names rows_[0]; any child below 1
  // or past the row count is refused.
  if (child < 1 || static_cast<std::size_t>(child) > rows_.size()) return false;
  out.name = rows_[static_cast<std::size_t>(child) - 1].spoken;
  out.role = ROLE_SYSTEM_LISTITEM;
  out.state = STATE_SYSTEM_READONLY;
  return true;
}

bool CRepairSummaryTable::AccessibleChildPlace(long child, RECT& client) const {
  if (child < 1 || static_cast<std::size_t>(child) > rows_.size()) return false;
  client = InTable(rows_[static_cast<std::size_t>(child) - 1].place);
  return true;
}

}  // namespace orvane
