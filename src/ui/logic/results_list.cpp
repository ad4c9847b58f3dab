/*
 * Groups a packed scan list into one row per section and keeps one check flag per problem. Fill
 * reads every record once, builds the rows in the order their sections first appear, then lays out
 * each row's list positions as one slice of order_. Every later call finds problems through that
 * slice, so Fill must run first and again whenever the list changes. SetSelected and ToggleRow
 * keep each row's selected counter in step with selected_, which lets SelectedCount sum rows
 * instead of flags. HitTest turns a press in scrolled content coordinates into a row and the part
 * of it hit.
 */
#include "ui/logic/results_list.h"

#include <array>
#include <stdexcept>

#include "base/text.h"
#include "scan/sections.h"

namespace orvane {

std::wstring ResultsHeading(std::int64_t problems) {
  return L"Attention!   " + Decimal(problems) + L" errors were found";
}

std::wstring ResultsCountText(std::int64_t problems) { return Decimal(problems); }

int SeverityLevel(std::int64_t problems) {
  if (problems <= 0) return 0;
  if (problems > 120) return 5;
  // Thirty problems a level: 30 gives 29/30+1 = 1, 31 gives 2, 120 gives 4, and 121 is caught
  // above as 5.
  return static_cast<int>((problems - 1) / 30) + 1;
}

std::size_t ResultsList::Fill(const CErrorListEx& list) {
  rows_.clear();
  order_.clear();
  const std::size_t n = list.Count();
  // Sections of the records, then a counting sort of the positions by row: two passes over
  // small numbers, whatever the size of the list.
  std::vector<std::int8_t> section_of(n);
  // A slot holds the row index of its section, or -1 until the section's first record is met.
  std::array<int, kSectionCount + 1> row_of{};  // the last slot: sections outside the table
  row_of.fill(-1);
  CError record;
  for (std::size_t i = 0; i < n; ++i) {
    list.Read(i, record);
    // Every out-of-range section lands in the one extra slot, so all such records share one row.
    int s = record.Section >= 0 && record.Section < kSectionCount ? record.Section : kSectionCount;
    section_of[i] = static_cast<std::int8_t>(s);
    int& row = row_of[static_cast<std::size_t>(s)];
    if (row < 0) {
      row = static_cast<int>(rows_.size());
      // The row keeps the record's raw section, that of the first out-of-range record for the
      // shared row.
      rows_.push_back(ResultsRow{record.Section, 0, 0, 0});
    }
    ++rows_[static_cast<std::size_t>(row)].count;
  }
  // Prefix sums of the counts: counts 3 and 2 give the rows first 0 and first 3.
  std::size_t next = 0;
  for (ResultsRow& row : rows_) {
    row.first = next;
    row.selected = row.count;
    next += row.count;
  }
  order_.resize(n);
  std::vector<std::size_t> filled(rows_.size(), 0);
  for (std::size_t i = 0; i < n; ++i) {
    auto row = static_cast<std::size_t>(row_of[static_cast<std::size_t>(section_of[i])]);
    // Sections 5, 2, 5 at positions 0, 1, 2 give rows (5: first 0, count 2) and (2: first 2, count
    // 1), and order_ becomes 0, 2, 1.
    order_[rows_[row].first + filled[row]++] = static_cast<std::uint32_t>(i);
  }
  selected_.assign(n, 1);
  return n;
}

ScanKind ResultsList::Kind() const {
  bool registry = false, junk = false;
  // A shared out-of-range row is not a junk section, so it counts as registry.
  for (const ResultsRow& r : rows_) (IsJunkSection(r.section) ? junk : registry) = true;
  if (registry && junk) return ScanKind::Both;
  return junk ? ScanKind::Junk : ScanKind::Registry;
}

std::wstring ResultsList::RowTitle(std::size_t row) const { return SectionReportName(Row(row).section); }

std::size_t ResultsList::ListIndex(std::size_t row, std::size_t k) const {
  const ResultsRow& r = Row(row);
  // The row is checked by Row's at(); a k past the row's count throws here instead of reading
  // another row's slice.
  if (k >= r.count) throw std::out_of_range("problem of a results row");
  return order_[r.first + k];
}

bool ResultsList::IsSelected(std::size_t row, std::size_t k) const { return selected_[ListIndex(row, k)] != 0; }

void ResultsList::SetSelected(std::size_t row, std::size_t k, bool selected) {
  std::uint8_t& flag = selected_[ListIndex(row, k)];
  // An unchanged flag returns early, so repeated calls never push the row's counter off its true
  // value.
  if ((flag != 0) == selected) return;
  flag = selected ? 1 : 0;
  // The row was already checked by ListIndex, so unchecked indexing is within range.
  ResultsRow& r = rows_[row];
  r.selected = selected ? r.selected + 1 : r.selected - 1;
}

void ResultsList::ToggleRow(std::size_t row) {
  ResultsRow& r = rows_.at(row);
  r.square = !r.square;
  const std::uint8_t value = r.square ? 1 : 0;
  // Every problem takes the square's new state whatever it had: a square left on with some
  // problems cleared turns all of them off.
  for (std::size_t k = 0; k < r.count; ++k) selected_[order_[r.first + k]] = value;
  r.selected = value ? r.count : 0;
}

ResultsPress ResultsList::HitTest(int x, std::int64_t content_y) const {
  if (content_y < 0) return {};
  // Rows are 35 high: content y 80 falls in row 2, at y 10 within it.
  auto row = static_cast<std::size_t>(content_y / kResultsRowHeight);
  if (row >= rows_.size()) return {};
  std::int64_t y = content_y - static_cast<std::int64_t>(row) * kResultsRowHeight;  // within the row
  // The details icon is tested before the check square, and both only on the row found.
  if (x >= 200 && x <= 216 && y >= 10 && y <= 26) return {ResultsHit::DetailsIcon, row};
  if (x >= 5 && x <= 18 && y >= 10 && y <= 23) return {ResultsHit::CheckSquare, row};
  return {ResultsHit::Row, row};
}

std::vector<bool> ResultsList::Selection() const {
  std::vector<bool> flags(selected_.size());
  for (std::size_t i = 0; i < selected_.size(); ++i) flags[i] = selected_[i] != 0;
  return flags;
}

std::size_t ResultsList::SelectedCount() const {
  std::size_t n = 0;
  for (const ResultsRow& r : rows_) n += r.selected;
  return n;
}

bool ResultsList::ReadProblem(const CErrorListEx& list, std::size_t row, std::size_t k, CError& out) const {
  std::size_t index = ListIndex(row, k);
  // A list that shrank since Fill cannot hold the stored position, so nothing is read.
  if (index >= list.Count()) return false;
  list.Read(index, out);
  return true;
}

}  // namespace orvane
