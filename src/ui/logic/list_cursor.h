#pragma once
// The current row of a list the keyboard walks: where each key moves it, how many rows a page
// holds, and where the list must scroll so that the current row is in view. The lists that
// draw their own rows keep the decisions here and only draw and scroll.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace orvane {

enum class ListKey : std::uint8_t { Up, Down, Home, End, PageUp, PageDown };

// The current row after `key`, in 0 .. rows - 1; none in an empty list. With no current row
// yet, Up, Down, Home and the page keys start at the first row and End at the last. The page
// keys move by `page_rows` (at least one row).
std::optional<std::size_t> MoveCurrentRow(std::optional<std::size_t> current, std::size_t rows, ListKey key,
                                          std::size_t page_rows);

// The whole rows a page of `page_height` pixels shows, at least 1.
std::size_t RowsPerPage(int page_height, int row_height);

// The scroll position that shows all of `row`: unchanged when the row is already in view,
// else the least move that brings it in (its top at the top when the page is shorter than a
// row).
std::int64_t PositionShowing(std::int64_t position, std::size_t row, int row_height, int page_height);

}  // namespace orvane
