#pragma once
// The rows of the repair summary, drawn by one control: a window per cell (four a row, up to 22
// rows) made the summary take about 40 ms to open and paint under Wine. Readers see a list
// with one item per row that says the section and its three counts.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "ui/controls/skin_window.h"

namespace orvane {

struct SummaryTableCell {
  RECT place;  // in the table's parent's client coordinates, as the table's own place
  std::wstring text;
  COLORREF colour;
};

struct SummaryTableRow {
  RECT place;  // the row's band, in the parent's client coordinates
  std::wstring spoken;  // what a reader says for the row
  std::vector<SummaryTableCell> cells;
};

class CRepairSummaryTable : public SkinWindow {
 public:
  // `place` and the rows' places are in `parent`'s client coordinates.
  bool Create(HWND parent, int id, const RECT& place, std::vector<SummaryTableRow> rows);
  const std::vector<SummaryTableRow>& rows() const { return rows_; }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  bool AccessibleFactsOf(long child, AccessibleFacts& out) const override;
  long AccessibleChildCount() const override { return static_cast<long>(rows_.size()); }
  bool AccessibleChildPlace(long child, RECT& client) const override;

 private:
  RECT InTable(RECT r) const;
  void Paint(HDC target);

  POINT origin_{};
  std::vector<SummaryTableRow> rows_;
  ScopedFont font_;
};

}  // namespace orvane
