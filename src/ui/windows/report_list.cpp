/*
 * Wraps a Win32 report-mode list view; every method reads or changes it by sending list-view
 * messages. widths_ holds each column's width as set at creation. AppendRow and SetText pass the
 * texts they have just written to FitColumns, which only ever widens a column.
 */
#include "ui/windows/report_list.h"

#include <commctrl.h>

#include "ui/controls/skin_window.h"

namespace orvane {

bool CReportList::Create(HWND parent, int id, RECT place, const std::vector<ListColumn>& columns, int dpi) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                              LVS_NOSORTHEADER,
                          place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) return false;
  font_.reset(MakeFont(L"Arial", 8, FW_NORMAL));
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);

  RECT client;
  GetClientRect(hwnd_, &client);
  int fixed = 0;
  for (const ListColumn& c : columns) fixed += Scaled(c.width, dpi);
  // rest is the client width left after the fixed columns and a vertical scroll bar. For example,
  // a 400-pixel client with fixed columns of 250 and a 17-pixel scroll bar leaves 133, and every
  // width-0 column is given all of it.
  const int rest = client.right - fixed - GetSystemMetrics(SM_CXVSCROLL);
  widths_.clear();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(columns[i].heading);
    column.cx = columns[i].width > 0 ? Scaled(columns[i].width, dpi) : rest;
    column.iSubItem = static_cast<int>(i);
    SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    widths_.push_back(column.cx);
  }
  return true;
}

void CReportList::Clear() {
  SendMessageW(hwnd_, LVM_SETITEMCOUNT, 0, 0);
  SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0);
}

void CReportList::AppendRow(const std::vector<std::wstring>& texts) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  // The row goes at the end. Column 0 must come first because only its insert creates the row;
  // LVM_INSERTITEMW returns the index actually used, and the later columns are written there as
  // subitems.
  item.iItem = RowCount();
  for (std::size_t column = 0; column < texts.size(); ++column) {
    item.iSubItem = static_cast<int>(column);
    item.pszText = const_cast<wchar_t*>(texts[column].c_str());
    if (column == 0) item.iItem = static_cast<int>(SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    else SendMessageW(hwnd_, LVM_SETITEMTEXTW, item.iItem, reinterpret_cast<LPARAM>(&item));
  }
  FitColumns(texts);
}

void CReportList::SetText(int row, int column, const std::wstring& text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(hwnd_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  // FitColumns matches texts to columns by position, so the vector is padded with empty entries up
  // to the changed column; those empties ask only for the 14-pixel padding.
  std::vector<std::wstring> texts(static_cast<std::size_t>(column) + 1);
  texts.back() = text;
  FitColumns(texts);
}

void CReportList::FitColumns(const std::vector<std::wstring>& texts) {
  // Only the new row's texts are measured, so filling a long list stays linear.
  constexpr int kCellPadding = 14;  // the list's own margin on both sides of a cell's text
  for (std::size_t i = 0; i < widths_.size() && i < texts.size(); ++i) {
    const int column = static_cast<int>(i);
    const int needed = static_cast<int>(
                           SendMessageW(hwnd_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(texts[i].c_str()))) +
                       kCellPadding;
    const int now = static_cast<int>(SendMessageW(hwnd_, LVM_GETCOLUMNWIDTH, column, 0));
    // A column widens only when the text needs more than both its current width and its starting
    // width. With a starting width of 100, a current width of 120 and a need of 110, it stays at
    // 120.
    if (needed > now && needed > widths_[i]) SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, column, needed);
  }
}

void CReportList::DeleteRow(int row) { SendMessageW(hwnd_, LVM_DELETEITEM, row, 0); }

int CReportList::RowCount() const { return static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring CReportList::Text(int row, int column) const {
  wchar_t buffer[1024] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  // A cell longer than the 1024-character buffer comes back shortened to fit it.
  item.cchTextMax = 1024;
  SendMessageW(hwnd_, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

int CReportList::SelectedRow() const {
  // Searching from -1 finds the first item in the selected state, and -1 comes back when no row is
  // selected.
  return static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CReportList::Select(int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = 0;
  // Item -1 applies the state to every row, so this clears selection and focus everywhere first; a
  // row of -1 stops after this with nothing selected.
  SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
  if (row < 0) return;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(hwnd_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  SendMessageW(hwnd_, LVM_ENSUREVISIBLE, row, FALSE);
}

}  // namespace orvane
