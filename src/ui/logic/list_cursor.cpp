/*
 * Pure functions for a list the keyboard walks: MoveCurrentRow picks the new row, RowsPerPage
 * gives the size of a page step, and PositionShowing gives the scroll that brings the row into
 * view. They share only row indices and pixel heights.
 */
#include "ui/logic/list_cursor.h"

#include <algorithm>

namespace orvane {

std::optional<std::size_t> MoveCurrentRow(std::optional<std::size_t> current, std::size_t rows, ListKey key,
                                          std::size_t page_rows) {
  if (rows == 0) return std::nullopt;
  const std::size_t last = rows - 1;
  const std::size_t page = std::max<std::size_t>(page_rows, 1);
  if (!current) return key == ListKey::End ? last : 0;
  // A current row beyond the end, as after the list shrank, is treated as the last row.
  const std::size_t row = std::min(*current, last);
  switch (key) {
    case ListKey::Up: return row == 0 ? 0 : row - 1;
    case ListKey::Down: return row == last ? last : row + 1;
    case ListKey::Home: return std::size_t{0};
    case ListKey::End: return last;
    case ListKey::PageUp: return row < page ? 0 : row - page;
    // Testing last - row avoids overflow in row + page. With 10 rows, row 7 and a page of 4, 9 - 7
    // < 4, so the result is row 9.
    case ListKey::PageDown: return last - row < page ? last : row + page;
  }
  return row;
}

std::size_t RowsPerPage(int page_height, int row_height) {
  // A page no taller than one row still moves by one row.
  if (row_height <= 0 || page_height <= row_height) return 1;
  return static_cast<std::size_t>(page_height / row_height);
}

std::int64_t PositionShowing(std::int64_t position, std::size_t row, int row_height, int page_height) {
  const std::int64_t top = static_cast<std::int64_t>(row) * row_height;
  const std::int64_t bottom = top + row_height;
  if (top < position || page_height <= row_height) return top;
  // With rows 20 high, row 5 spans 100 to 120. At position 30 with a 50 page, 120 > 80, so the
  // result is 120 - 50 = 70.
  if (bottom > position + page_height) return bottom - page_height;
  return position;
}

}  // namespace orvane
