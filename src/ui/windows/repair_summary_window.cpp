/*
 * Builds the repair summary window from the engine's counters for the current scan kind. Open
 * takes the note from the repair outcome and makes the window taller by the summary's grow, so the
 * shown rows fit. Build lays the background with a ruled line under each shown row and moves
 * everything below the rows down by that same grow. It puts the three totals in labels and gives
 * the shown rows to one CRepairSummaryTable. The note and the Close button come last.
 */
#include "ui/windows/repair_summary_window.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/repair_summary.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

constexpr int kWidth = 510, kHeight = 470;
constexpr COLORREF kNameColour = RGB(19, 155, 175);
constexpr COLORREF kTotalColour = RGB(13, 91, 153);

}  // namespace

bool CResultStatus::Open(HWND owner, const RepairOutcome& repair, Closed closed) {
  note_ = RepairSummaryNote(repair);
  // Build computes grow again from the same kind and counters, so the height asked for here
  // matches the offsets Build adds.
  const int grow = SummaryFor(ScanKindFromByte(engine_.ScanKind), engine_.Counters()).grow;
  return CFlowDialog::Open(owner, L"Repair results summary", kWidth, kHeight + grow, kHeight + grow,
                           std::move(closed));
}

void CResultStatus::Build() {
  using namespace summary_ids;
  const ScanKind kind = ScanKindFromByte(engine_.ScanKind);
  const RepairSummary summary = SummaryFor(kind, engine_.Counters());
  // What stands under the rows moves down as far as the window grew for them.
  auto below = [&summary](PixelRect r) {
    r.y += summary.grow;
    return r;
  };
  // The picture: title, column headings, a ruled line under every row shown, the summary bar.
  std::vector<PixelRect> panels = {repair_summary_places::kHeadingBar, below(repair_summary_places::kSummaryBar)};
  for (const SummaryRow& row : summary.rows)
    panels.push_back(repair_summary_places::RuleUnder(row.name_place.y + row.name_place.height));
  const UINT line = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  SetBackground(repair_summary_places::kHeaderHeight, panels,
                {{repair_summary_places::kTitle, L"REPAIR SUMMARY", 14, FW_NORMAL, skin::kTitleBlue, line},
                 {repair_summary_places::kSectionHeading, kind == ScanKind::Registry ? L"Registry Section" : L"Section",
                  9, FW_BOLD, skin::kBodyText, line},
                 {repair_summary_places::kErrorsHeading, L"Errors", 9, FW_BOLD, skin::kBodyText, line},
                 {repair_summary_places::kCleanedHeading, L"Cleaned", 9, FW_BOLD, skin::kBodyText, line},
                 {repair_summary_places::kIgnoredHeading, L"Ignored", 9, FW_BOLD, skin::kBodyText, line},
                 {below(repair_summary_places::kSummaryHeading), L"Error Summary", 10, FW_BOLD, skin::kBodyText, line}});

  AddLabel(kTotalFound, below(repair_summary_places::kTotalFound), summary.total_found, L"Arial", 12, FW_BOLD, kTotalColour);
  AddLabel(kTotalRepaired, below(repair_summary_places::kTotalRepaired), summary.total_repaired, L"Arial", 12, FW_BOLD,
           kTotalColour);
  AddLabel(kTotalIgnored, below(repair_summary_places::kTotalIgnored), summary.total_ignored, L"Arial", 12, FW_BOLD,
           kTotalColour);
  // at keeps a place's position and only widens it to min_width: a place 60 wide with min_width 90
  // comes back 90 wide, and the default 0 leaves every width as it is.
  auto at = [](const orvane::Place& p, int min_width = 0) {
    return PixelRect{p.x, p.y, p.width < min_width ? min_width : p.width, p.height};
  };
  // Only the rows shown are listed.
  std::vector<SummaryTableRow> rows;
  for (const SummaryRow& row : summary.rows) {
    // Each band spans the full window width and the name's vertical extent. The table's rectangle
    // runs from the first band's top-left to the last band's bottom-right, so the rows are
    // expected in top-to-bottom order.
    const PixelRect band{0, row.name_place.y, kWidth, row.name_place.height};
    rows.push_back({Place(band),
                    SpokenSummaryRow(row),
                    {{Place(at(row.name_place, repair_summary_places::kNameMinWidth)), row.name, kNameColour},
                     {Place(at(row.found_place)), row.found, 0},
                     {Place(at(row.repaired_place)), row.repaired, 0},
                     {Place(at(row.ignored_place)), row.ignored, 0}}});
  }
  // With no rows shown the table is never created, since there is no first or last band to bound
  // it.
  if (!rows.empty()) {
    const RECT table{rows.front().place.left, rows.front().place.top, rows.back().place.right,
                     rows.back().place.bottom};
    table_.Create(hwnd(), kTable, table, std::move(rows));
  }
  if (!note_.empty()) {
    // The note label exists only when the repair produced a note, so the kNote control may be
    // absent.
    CXColorStatic& note = AddLabel(kNote, below(repair_summary_places::kNote), note_, L"Arial", 8, FW_BOLD, skin::kAlert);
    // Counts of a large run in a wider Arial: a point smaller keeps the line whole.
    if (!note.TextFits()) note.SetFont(L"Arial", 7, FW_BOLD);
  }
  SetFocus(AddButton(kClose, below(repair_summary_places::kClose), L"Close").hwnd());
}

void CResultStatus::OnCommand(int id) {
  if (id == summary_ids::kClose) EndWith(IDOK);
}

}  // namespace orvane
