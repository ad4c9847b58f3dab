#pragma once
// A list window that draws its rows itself, all of one height, with a vertical scroll bar and
// the wheel. Only the rows in or next to the visible area are drawn, and nothing per row
// exists as a window, so a list of a hundred thousand rows scrolls as fast as one of ten.
// Positions are content pixels (client y plus the scroll position) and may pass 32767; where
// the content stands and how far each request moves it is ListScroll's to say.
#include <windows.h>

#include <cstdint>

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

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  // Draws row `row` with its top at client y `top` (the row may be partly visible).
  virtual void DrawRow(HDC dc, std::int64_t row, int top, int width) = 0;
  // A left press on row `row` (below the last row: not called) at client x and row-relative y.
  virtual void OnPress(std::int64_t row, int x, int y_in_row) = 0;
  // The pointer over row `row` (-1: over no row); true when the hand cursor is to show.
  virtual bool OnHover(std::int64_t row, int x, int y_in_row) { return false; }
  virtual void OnLeave() {}
  int Px(int pixels) const { return Scaled(pixels, dpi_); }

 private:
  void Paint(HDC target);
  void UpdateScrollBar();
  // Shows a move the scroll made (old position minus new): bar, contents.
  void Moved(int delta);
  int PageHeight() const;
  std::int64_t ContentHeight() const { return rows_ * row_height_; }
  std::int64_t RowAt(int client_y, int* y_in_row) const;

  int dpi_ = 96;
  int row_height_ = 35;
  COLORREF background_ = RGB(255, 255, 255);
  std::int64_t rows_ = 0;
  ListScroll scroll_;
  bool tracking_leave_ = false;
  bool hand_ = false;
  std::int64_t rows_drawn_ = 0, first_drawn_ = 0;
};

}  // namespace orvane
