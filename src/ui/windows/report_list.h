#pragma once
// The plain report-style list the restore window and the startup manager show: one row
// selected at a time, the whole row highlighted, the selection shown when the list has no
// focus. The row a press acts on is the one selected now (SelectedRow), never the list's
// selection mark, which outlives the selection.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "ui/logic/list_window_parts.h"

namespace orvane {

class CReportList {
 public:
  // Columns of width 0 take the room the others leave, less a scroll bar's width, so that no
  // column runs past the list's edge when the rows need a scroll bar. A column grows past its
  // width when a row's text needs more, so that no text is cut (the list then scrolls
  // sideways).
  bool Create(HWND parent, int id, RECT place, const std::vector<ListColumn>& columns, int dpi);
  HWND hwnd() const { return hwnd_; }

  void Clear();
  void AppendRow(const std::vector<std::wstring>& texts);
  void DeleteRow(int row);
  void SetText(int row, int column, const std::wstring& text);
  int RowCount() const;
  std::wstring Text(int row, int column) const;

  // The selected row; -1 when none is.
  int SelectedRow() const;
  // Selects the row (and gives it the focus mark); -1 clears the selection.
  void Select(int row);

 private:
  // Widens each column that a text of the row does not fit, never below its first width.
  void FitColumns(const std::vector<std::wstring>& texts);

  HWND hwnd_ = nullptr;
  ScopedFont font_;
  std::vector<int> widths_;
};

}  // namespace orvane
