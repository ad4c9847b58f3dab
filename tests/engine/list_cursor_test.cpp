// The current row of the results and section lists: key moves, pages and scrolling into view.
#include <gtest/gtest.h>

#include "ui/logic/list_cursor.h"

namespace orvane_test {
using namespace orvane;

TEST(ListCursor, KeysMoveTheCurrentRowWithinTheList) {
  constexpr auto none = std::nullopt;
  const struct {
    std::optional<std::size_t> current;
    std::size_t rows;
    ListKey key;
    std::size_t page;
    std::optional<std::size_t> expected;
  } cases[] = {
      {none, 0, ListKey::Down, 5, none},  // an empty list has no current row
      {2, 0, ListKey::Up, 5, none},
      {none, 10, ListKey::Down, 5, 0},  // the first key shows where the walk starts
      {none, 10, ListKey::Up, 5, 0},
      {none, 10, ListKey::PageDown, 5, 0},
      {none, 10, ListKey::End, 5, 9},
      {3, 10, ListKey::Up, 5, 2},
      {0, 10, ListKey::Up, 5, 0},  // clamped at the ends
      {3, 10, ListKey::Down, 5, 4},
      {9, 10, ListKey::Down, 5, 9},
      {7, 10, ListKey::Home, 5, 0},
      {2, 10, ListKey::End, 5, 9},
      {7, 10, ListKey::PageUp, 5, 2},
      {4, 10, ListKey::PageUp, 5, 0},
      {2, 10, ListKey::PageDown, 5, 7},
      {5, 10, ListKey::PageDown, 5, 9},
      {2, 10, ListKey::PageDown, 0, 3},  // a page is at least a row
      {12, 10, ListKey::Up, 5, 8},       // a row past a list that shrank counts as the last
      {0, 1, ListKey::PageDown, 5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoveCurrentRow(c.current, c.rows, c.key, c.page), c.expected)
        << "from " << (c.current ? static_cast<long long>(*c.current) : -1) << " of " << c.rows << " key "
        << static_cast<int>(c.key);
  }
}

TEST(ListCursor, APageHoldsItsWholeRows) {
  const struct {
    int page_height, row_height;
    std::size_t rows;
  } cases[] = {{252, 60, 4}, {252, 35, 7}, {240, 60, 4}, {59, 60, 1}, {0, 60, 1}, {252, 0, 1}};
  for (const auto& c : cases) EXPECT_EQ(RowsPerPage(c.page_height, c.row_height), c.rows) << c.page_height;
}

TEST(ListCursor, TheListScrollsJustEnoughToShowTheCurrentRow) {
  const struct {
    std::int64_t position;
    std::size_t row;
    int page_height;
    std::int64_t expected;
  } cases[] = {
      {0, 0, 252, 0},          // in view: no move
      {0, 3, 252, 0},          // 180..240 fits in 0..252
      {0, 4, 252, 48},         // 240..300: its bottom to the page's bottom
      {300, 4, 252, 240},      // above the view: its top to the page's top
      {100, 2, 252, 100},      // 120..180 in 100..352
      {0, 99999, 252, 5999748},  // past 32767 pixels
      {500, 3, 40, 180},       // a page shorter than a row shows the row's top
  };
  for (const auto& c : cases)
    EXPECT_EQ(PositionShowing(c.position, c.row, 60, c.page_height), c.expected) << c.position << " " << c.row;
}

}  // namespace orvane_test
