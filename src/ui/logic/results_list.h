#pragma once
// The scan results list: one row per section that has problems, the check state of every
// problem, and the selection the repair starts from. A row finds its problems by their
// positions in the scan list, gathered when the list is filled, never by the section's
// counter: a list reloaded with Last results can hold a section's problems in two runs (the
// ones left unselected, then the ones a repair could not repair), and counting from a row's
// first problem would reach into other sections or past the end of the list.
//
// The results window's buttons: Repair hands Selection() to IgnoredProblems::IgnoreUnselectedProblems, then
// shows the repair progress window and the summary (SummaryFor(Kind(), ...)); the close box,
// when no repair was started from the window, moves everything with IgnoredProblems::IgnoreAllProblems.
//
// Nothing here is allocated per row or per problem beyond two small numbers; the problems
// themselves are read from the packed scan list only when a visible row needs them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scan/error_list.h"
#include "ui/logic/scan_kind.h"

namespace orvane {

constexpr int kResultsRowHeight = 35;

// "Attention!   %d errors were found" (three blanks, no full stop) and the count label "%d".
std::wstring ResultsHeading(std::int64_t problems);
std::wstring ResultsCountText(std::int64_t problems);

// The severity bar drawn beside a row, by its number of problems: 0 none, 1 for 1 to 30,
// 2 up to 60, 3 up to 90, 4 up to 120, 5 above.
int SeverityLevel(std::int64_t problems);

struct ResultsRow {
  int section = 0;
  std::size_t first = 0;     // where its problems begin in the row order
  std::size_t count = 0;     // its problems
  std::size_t selected = 0;  // how many of them are selected
  // The check square has a state of its own: pressing it gives every problem of the row its
  // new state, and choosing problems one by one in the section window leaves it as it is.
  bool square = true;
  bool checked() const { return square; }
};

enum class ResultsHit : std::uint8_t {
  None,         // below the last row: ignored
  Row,          // elsewhere on a row: only the keyboard focus
  CheckSquare,  // toggle the row
  DetailsIcon,  // open the section window for the row
};

struct ResultsPress {
  ResultsHit hit = ResultsHit::None;
  std::size_t row = 0;
};

class ResultsList {
 public:
  // Rebuilds the rows from the list, every problem selected; rows in the order their
  // sections first appear. Returns the number of problems.
  std::size_t Fill(const CErrorListEx& list);

  std::size_t ProblemCount() const { return selected_.size(); }
  // The rows the repair summary shows for these problems, whatever scan was started last
  // (the list may have come from Last results).
  ScanKind Kind() const;
  std::size_t RowCount() const { return rows_.size(); }
  const ResultsRow& Row(std::size_t row) const { return rows_.at(row); }
  std::wstring RowTitle(std::size_t row) const;  // the section's report name

  // The scan-list position of the k-th problem of a row.
  std::size_t ListIndex(std::size_t row, std::size_t k) const;
  bool IsSelected(std::size_t row, std::size_t k) const;
  void SetSelected(std::size_t row, std::size_t k, bool selected);
  // The row's check square: its state turns over and every problem of the row follows it.
  void ToggleRow(std::size_t row);

  // A left press at x and content y (client y plus the scroll position).
  ResultsPress HitTest(int x, std::int64_t content_y) const;

  // One flag per problem of the scan list, in list order: what IgnoredProblems::IgnoreUnselectedProblems takes.
  std::vector<bool> Selection() const;
  std::size_t SelectedCount() const;

  // Reads the k-th problem of a row from the list it was filled from; false when that list
  // no longer holds it (it changed since), and `out` is then left alone.
  bool ReadProblem(const CErrorListEx& list, std::size_t row, std::size_t k, CError& out) const;

 private:
  std::vector<ResultsRow> rows_;
  std::vector<std::uint32_t> order_;    // scan-list positions, grouped by row
  std::vector<std::uint8_t> selected_;  // by scan-list position
};

}  // namespace orvane
