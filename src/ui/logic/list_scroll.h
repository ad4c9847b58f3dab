#pragma once
// The vertical scrolling of a list window that draws its own rows: where the content stands,
// how far a scroll-bar request or a wheel turn moves it, and which rows are visible and so
// the only ones drawn. Lists of 100,000 problems are 6,000,000 pixels tall: the window must
// take a thumb-track position from the scroll bar's 32-bit track position (SCROLLINFO),
// never from the 16-bit one the scroll message carries.
#include <cstddef>
#include <cstdint>

namespace orvane {

constexpr int kScrollLine = 60;          // a line up or down, and one wheel step
constexpr int kWheelDelta = 120;         // one notch of a wheel
constexpr int kWheelPageAtATime = -1;    // the wheel-lines setting that means a page a notch

struct VisibleRows {
  std::size_t first = 0;
  std::size_t end = 0;  // one past the last
};

class ListScroll {
 public:
  // Content and page heights in pixels; the position is clamped to the new range.
  void SetContent(std::int64_t content_height);
  void SetPage(int page_height);
  // Back to the top (the list is being filled again).
  void Reset() { position_ = 0; }

  int position() const { return position_; }
  int page() const { return page_; }
  int content() const { return content_; }
  // The bar has a thumb only when the content is taller than the page.
  bool scrollable() const { return content_ > page_; }
  int max_position() const;

  // Each moves the content and returns by how many pixels it moved (old position minus new,
  // as the window scrolls its contents); 0 when the move was clamped away.
  int LineUp() { return MoveTo(static_cast<std::int64_t>(position_) - kScrollLine); }
  int LineDown() { return MoveTo(static_cast<std::int64_t>(position_) + kScrollLine); }
  int PageUp() { return MoveTo(static_cast<std::int64_t>(position_) - page_); }
  int PageDown() { return MoveTo(static_cast<std::int64_t>(position_) + page_); }
  int MoveTo(std::int64_t position);
  // A wheel turn: delta as the message gives it (positive away from the user, towards the
  // top), wheel_lines the system's lines-per-notch setting. Steps of kScrollLine, at least
  // one a turn; kWheelPageAtATime moves a page. Nothing when the content fits.
  int Wheel(int delta, int wheel_lines);

  // The rows of `row_height` pixels whose top lies within one row above or below the page
  // (client_height tall): the ones to draw, never more than `count`.
  VisibleRows Visible(int row_height, std::size_t count, int client_height) const;
  // A row's top in client coordinates.
  std::int64_t RowTop(std::size_t row, int row_height) const {
    return static_cast<std::int64_t>(row) * row_height - position_;
  }
  // The content y of a client y.
  std::int64_t ContentY(int client_y) const { return static_cast<std::int64_t>(client_y) + position_; }

 private:
  int content_ = 0;
  int page_ = 0;
  int position_ = 0;
};

}  // namespace orvane
