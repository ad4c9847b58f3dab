/*
 * Keeps a list's scroll position within 0 to content minus page. SetContent and SetPage re-clamp
 * the position through MoveTo. Wheel turns wheel deltas into moves, and Visible turns the position
 * into the range of rows to draw. MoveTo returns old minus new position, the pixels by which the
 * window content shifts.
 */
#include "ui/logic/list_scroll.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace orvane {

void ListScroll::SetContent(std::int64_t content_height) {
  // Scroll bars count in int: a list taller than that scrolls as far as an int reaches.
  content_ = static_cast<int>(std::clamp<std::int64_t>(content_height, 0, INT_MAX));
  // Shrinking the content can leave the position past the new maximum; MoveTo pulls it back.
  MoveTo(position_);
}

void ListScroll::SetPage(int page_height) {
  page_ = std::max(page_height, 0);
  MoveTo(position_);
}

// A page taller than the content gives 0, so there is nothing to scroll.
int ListScroll::max_position() const { return std::max(content_ - page_, 0); }

int ListScroll::MoveTo(std::int64_t position) {
  int old = position_;
  position_ = static_cast<int>(std::clamp<std::int64_t>(position, 0, max_position()));
  return old - position_;
}

int ListScroll::Wheel(int delta, int wheel_lines) {
  if (!scrollable() || delta == 0) return 0;
  int direction = delta > 0 ? -1 : 1;  // forward: towards the top
  if (wheel_lines == kWheelPageAtATime)
    return MoveTo(static_cast<std::int64_t>(position_) + static_cast<std::int64_t>(direction) * page_);
  std::int64_t notches = std::llabs(static_cast<long long>(delta)) / kWheelDelta;
  // notches counts whole multiples of kWheelDelta. A partial notch, or a setting of 1 line with
  // one notch (1 / 3 = 0), still scrolls one step.
  std::int64_t steps = std::max<std::int64_t>(notches * std::max(wheel_lines, 0) / 3, 1);
  return MoveTo(static_cast<std::int64_t>(position_) + direction * steps * kScrollLine);
}

VisibleRows ListScroll::Visible(int row_height, std::size_t count, int client_height) const {
  if (row_height <= 0 || count == 0) return {};
  const std::int64_t h = row_height;
  const std::int64_t low = static_cast<std::int64_t>(position_) - h;  // lowest top drawn
  const std::int64_t high = static_cast<std::int64_t>(position_) + std::max(client_height, 0) + h;
  // first rounds up from position - h, so only rows that reach into the view are drawn. At
  // position 50 with h 20, low is 30 and first is 2, whose top is 40.
  std::int64_t first = low <= 0 ? 0 : (low + h - 1) / h;
  std::int64_t end = high / h + 1;
  auto n = static_cast<std::int64_t>(count);
  first = std::min(first, n);
  // end may include one row past the view as a margin. It is clamped to count, and never falls
  // below first, so the range is empty when first is already at count.
  end = std::clamp(end, first, n);
  return {static_cast<std::size_t>(first), static_cast<std::size_t>(end)};
}

}  // namespace orvane
