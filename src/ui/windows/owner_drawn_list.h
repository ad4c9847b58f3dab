#pragma once
// A list window that draws its rows itself, all of one height, with a vertical scroll bar and
// the wheel. Only the rows in or next to the visible area are drawn, and nothing per row
// exists as a window, so a list of a hundred thousand rows scrolls as fast as one of ten.
// Positions are content pixels (client y plus the scroll position) and may pass 32767; where
// the content stands and how far each request moves it is ListScroll's to say.
//
// The keyboard walks a current row (ListCursor decides where each key takes it): the focused
// list marks it with a focus frame and keeps it in view; Space and Enter act on it. Readers
// see a list whose rows are its items, named by RowName.
#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/controls/skin_window.h"
#include "ui/logic/list_scroll.h"

namespace orvane {

class COwnerDrawnList : public SkinWindow {
 public:
  bool Create(HWND parent, int id, RECT place, int row_height, COLORREF background);
  // Sets the number of rows, the scroll position back to 0 and the scroll bar.
  void Reset(std::int64_t rows);
  std::int64_t RowCount() const { return rows_; }
  int ScrollPosition() const { return scroll_.position(); }
  // Moves to a content position, clamped to 0 .. content height - page height.
  void ScrollTo(std::int64_t position);
  void RepaintRow(std::int64_t row);
  int RowHeight() const { return row_height_; }
  // Rows drawn by the last paint: how many and the first one.
  std::int64_t RowsDrawn() const { return rows_drawn_; }
  std::int64_t FirstRowDrawn() const { return first_drawn_; }
  // The row the keyboard acts on; -1: none yet.
  std::int64_t CurrentRow() const { return current_; }
  // Makes `row` current, scrolled into view; out of range: ignored.
  void SetCurrentRow(std::int64_t row);

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  // Draws row `row` with its top at client y `top` (the row may be partly visible).
  virtual void DrawRow(HDC dc, std::int64_t row, int top, int width) = 0;
  // A left press on row `row` (below the last row: not called) at client x and row-relative y.
  virtual void OnPress(std::int64_t row, int x, int y_in_row) = 0;
  // The pointer over row `row` (-1: over no row); true when the hand cursor is to show.
  virtual bool OnHover(std::int64_t row, int x, int y_in_row) { return false; }
  virtual void OnLeave() {}
  // The current row changed (a key or a press); it is repainted already.
  virtual void OnCurrentChanged(std::int64_t row) {}
  // Space on the current row.
  virtual void OnToggleKey(std::int64_t row) {}
  // Enter on the current row; false: the list takes no Enter, and it goes to the window.
  virtual bool WantsEnter() const { return false; }
  virtual void OnEnterKey(std::int64_t row) {}
  // What a reader is told of a row: its text and whether its box is checked.
  virtual std::wstring RowName(std::int64_t row) const = 0;
  virtual bool RowChecked(std::int64_t row) const = 0;
  // Whether the list has the keyboard focus (the current row shows its mark then).
  bool Focused() const { return GetFocus() == hwnd(); }
  bool AccessibleFactsOf(long child, AccessibleFacts& out) const override;
  long AccessibleChildCount() const override;
  long AccessibleFocusChild() const override { return current_ < 0 ? CHILDID_SELF : static_cast<long>(current_ + 1); }
  bool AccessibleChildPlace(long child, RECT& client) const override;
  int Px(int pixels) const { return Scaled(pixels, dpi_); }

 private:
  void Paint(HDC target);
  void UpdateScrollBar();
  // Shows a move the scroll made (old position minus new): bar, contents.
  void Moved(int delta);
  int PageHeight() const;
  std::int64_t ContentHeight() const { return rows_ * row_height_; }
  std::int64_t RowAt(int client_y, int* y_in_row) const;
  void OnKey(WPARAM key, bool repeat);

  int dpi_ = 96;
  int row_height_ = 35;
  COLORREF background_ = RGB(255, 255, 255);
  std::int64_t rows_ = 0;
  ListScroll scroll_;
  bool tracking_leave_ = false;
  bool hand_ = false;
  std::int64_t rows_drawn_ = 0, first_drawn_ = 0;
  std::int64_t current_ = -1;
};

}  // namespace orvane
