/*
 * Places the progress window's section rows and tracks one running scan. GridOf gives the first
 * and last section, rows per column and top for a kind; ScanProgressRows and SpinnerPlace both
 * work from it, so the spinner lines up with its row. ScanProgress counts problems per section and
 * moves the bar by units tied to section positions rather than to how many messages came. Messages
 * for sections outside the table change nothing.
 */
#include "ui/logic/scan_progress.h"

#include <algorithm>

#include "base/text.h"
#include "scan/sections.h"

namespace orvane {

const wchar_t kScanCompletedText[] = L"The scan completed successfully.";
const wchar_t kScanInterruptedText[] = L"The scanning process has been interrupted by the user.";

namespace {

// The rows of a kind stand in two columns from y 180, 20 pixels apart; both parts at once
// need eleven rows a column and begin 20 pixels higher to stay clear of the Stop button.
struct RowGrid {
  int first;
  int last;
  int per_column;
  int top;
};

RowGrid GridOf(ScanKind kind) {
  switch (kind) {
    case ScanKind::Registry: return {0, kRegistrySectionCount - 1, 7, 180};
    case ScanKind::Junk: return {kRegistrySectionCount, kSectionCount - 1, 5, 180};
    case ScanKind::Both: break;
  }
  // Both parts: every section, eleven per column, from y 160.
  return {0, kSectionCount - 1, 11, 160};
}

constexpr int kColumnX[2] = {50, 300};
constexpr int kRowStep = 20;

}  // namespace

std::vector<ProgressRow> ScanProgressRows(ScanKind kind) {
  RowGrid grid = GridOf(kind);
  std::vector<ProgressRow> rows;
  for (int s = grid.first; s <= grid.last; ++s) {
    int k = s - grid.first;
    // The column is k / per_column. For Registry, k 9 gives column 1 (x 300) and y 180 + 20 × 2 =
    // 220.
    int x = kColumnX[k / grid.per_column];
    int y = grid.top + kRowStep * (k % grid.per_column);
    // The counter box is 25 wide and 2 lower; the name starts at its right edge.
    rows.push_back({s, SectionAt(s).progress_label, {x, y + 2, 25, 21}, {x + 25, y, 200, 21}});
  }
  return rows;
}

Place SpinnerPlace(ScanKind kind, int section) {
  RowGrid grid = GridOf(kind);
  // Clamping keeps a section outside the grid on its first or last row instead of indexing past
  // kColumnX.
  int k = std::clamp(section, grid.first, grid.last) - grid.first;
  return {kColumnX[k / grid.per_column] - 25, grid.top + kRowStep * (k % grid.per_column), 21, 21};
}

std::wstring ScanItemText(std::wstring_view text) {
  if (text.size() <= kItemTextLimit) return std::wstring(text);
  std::size_t keep = kItemTextLimit;
  auto high = [](wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  auto low = [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  // If the cut would part a high surrogate from the low one after it, one less is kept. For an
  // 80-character text with a pair at 69 and 70, 69 characters stay.
  if (high(text[keep - 1]) && low(text[keep])) --keep;
  std::wstring out(text.substr(0, keep));
  out += L"..";
  return out;
}

std::wstring CounterText(std::int64_t count) { return L"(" + Decimal(count) + L")"; }

ScanProgress::ScanProgress(ScanKind kind, const SectionFlags& flags)
    : kind_(kind), flags_(flags), rows_(ScanProgressRows(kind)) {
  // Two units per selected section; with no section selected the total is 0.
  units_total_ = 2 * SelectedBefore(kSectionCount);
}

std::int64_t ScanProgress::SelectedBefore(int section) const {
  std::int64_t n = 0;
  for (int s = 0; s < std::min(section, kSectionCount); ++s) n += flags_[static_cast<std::size_t>(s)] ? 1 : 0;
  return n;
}

void ScanProgress::SectionBegin(int section) {
  if (section < 0 || section >= kSectionCount) return;
  if (KindCovers(kind_, section)) {
    spinner_ = SpinnerPlace(kind_, section);
    spinner_shown_ = true;
  }
  // The begin unit of a section with 3 selected sections below it is 7. max keeps the bar from
  // going back when messages repeat or come out of order.
  units_done_ = std::max(units_done_, 2 * SelectedBefore(section) + 1);
}

bool ScanProgress::ErrorFound(int section) {
  if (section < 0 || section >= kSectionCount) return false;
  ++found_[static_cast<std::size_t>(section)];
  return KindCovers(kind_, section);
}

bool ScanProgress::FoundSoFar(int section, std::int32_t count) {
  if (section < 0 || section >= kSectionCount) return false;
  std::int32_t& found = found_[static_cast<std::size_t>(section)];
  // A lower or equal count is ignored, so a counter never goes back.
  if (count <= found) return false;
  found = count;
  return KindCovers(kind_, section);
}

void ScanProgress::SectionEnd(int section) {
  if (section < 0 || section >= kSectionCount) return;
  spinner_shown_ = false;
  // This counts the section itself when selected: 3 below plus this one gives 8, and a second end
  // leaves it at 8.
  units_done_ = std::max(units_done_, 2 * SelectedBefore(section + 1));
}

void ScanProgress::Complete() {
  spinner_shown_ = false;
  complete_ = true;
}

BarState ScanProgress::Bar() const {
  BarState bar = BarFor(units_done_, units_total_);
  // Complete fills the bar whatever units were reached, as for a scan whose last sections sent no
  // end.
  if (complete_) bar.position = bar.upper;
  return bar;
}

std::int32_t ScanProgress::Found(int section) const {
  if (section < 0 || section >= kSectionCount) return 0;
  return found_[static_cast<std::size_t>(section)];
}

}  // namespace orvane
