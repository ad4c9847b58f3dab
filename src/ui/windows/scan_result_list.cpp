/*
 * Draws the results window's list, one row per section with problems. Fill rebuilds the rows in
 * ResultsList and takes a snapshot of each row's Found counter into found_, which DrawRow and
 * RowName then read by row. Mouse positions are turned into the list's 96-dots-per-inch layout
 * before ResultsList hit-tests them: a press on the check square toggles the row, and a press on
 * the details icon goes to the OpenSection callback. The check strip, details icon and severity
 * bars are built once by ListArt and are shared with the section list through DrawCheckSquare.
 */
#include "ui/windows/scan_result_list.h"

#include <string>

#include "ui/controls/skin_art.h"
#include "ui/controls/skin_palette.h"

namespace orvane {
namespace {

constexpr int kRowHeight = kResultsRowHeight;
constexpr COLORREF kRowFill = RGB(238, 238, 238);
constexpr COLORREF kRowText = RGB(45, 54, 63);
constexpr COLORREF kCountText = RGB(152, 2, 9);
constexpr COLORREF kRowLine = RGB(225, 225, 225);

// Copies the source columns src_x to src_x + src_w, starting at the top, into a w by h box at (x,
// y), leaving pixels of colour `key` transparent; the picture is deselected before the memory DC
// is deleted, because locals are destroyed in reverse order.
void Blit(HDC dc, HBITMAP picture, int x, int y, int w, int h, int src_x, int src_w, int src_h, COLORREF key) {
  ScopedMemoryDc src(CreateCompatibleDC(dc));
  ScopedSelect sel(src.get(), picture);
  TransparentBlt(dc, x, y, w, h, src.get(), src_x, 0, src_w, src_h, key);
}

}  // namespace

const ResultListArt& ListArt() {
  // The lambda runs only on the first call, so the sizes follow the screen DPI read at that moment
  // and are not rebuilt later.
  static ResultListArt* art = [] {
    auto* a = new ResultListArt;  // kept for the process lifetime, as the pictures are shared
    const int dpi = ScreenDpi();
    a->cell = Scaled(13, dpi);
    a->check_strip = skin::MakeCheckStrip(a->cell);
    a->details = skin::MakeDetailsIcon(Scaled(16, dpi));
    // Levels 1 to 5 fill slots 0 to 4, which matches the `level - 1` lookup in DrawRow.
    for (int level = 1; level <= 5; ++level)
      a->severity[level - 1] = skin::MakeSeverityBar(level, Scaled(145, dpi), Scaled(33, dpi));
    return a;
  }();
  return *art;
}

void DrawCheckSquare(HDC dc, int x, int y, bool checked) {
  const ResultListArt& art = ListArt();
  // The strip holds the checked square at column 0 and the empty one just after it; with cell 13,
  // checked reads x 0 to 12 and empty reads x 13 to 25.
  Blit(dc, art.check_strip.get(), x, y, art.cell, art.cell, checked ? 0 : art.cell, art.cell, art.cell, skin::kKey);
}

bool CScanResultContainer::Create(HWND parent, int id, RECT place) {
  if (!COwnerDrawnList::Create(parent, id, place, kRowHeight, kRowFill)) return false;
  LOGFONTW lf{};
  lf.lfHeight = -Px(15);
  lf.lfWeight = FW_BOLD;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
  name_font_.reset(CreateFontIndirectW(&lf));
  return true;
}

std::int32_t CScanResultContainer::Fill(const CErrorListEx& list, const SectionCounters& counters) {
  // While filling_ is set, DrawRow draws nothing, so a paint during the refill never indexes
  // found_ while it is shorter than the rows.
  filling_ = true;
  Reset(0);
  hover_row_ = -1;
  const std::size_t n = results_.Fill(list);
  found_.clear();
  for (std::size_t r = 0; r < results_.RowCount(); ++r) {
    const int section = results_.Row(r).section;
    // A section outside 0 to kSectionCount - 1 shows 0; the counter is read only here, so later
    // scans change the count only after the next Fill.
    found_.push_back(section >= 0 && section < kSectionCount ? counters[section].Found.load() : 0);
  }
  filling_ = false;
  Reset(static_cast<std::int64_t>(results_.RowCount()));
  // Gives the number of problems reported by results_.Fill, which is not the number of rows.
  return static_cast<std::int32_t>(n);
}

void CScanResultContainer::ToggleRow(std::size_t index) {
  if (index >= results_.RowCount()) return;
  results_.ToggleRow(index);
  RepaintRow(static_cast<std::int64_t>(index));
}

ResultsPress CScanResultContainer::HitAt(std::int64_t row, int x, int y_in_row) const {
  const int dpi = ScreenDpi();
  // At 144 dpi, a point 30 pixels into row 2 becomes 2 * kResultsRowHeight + 20 layout units, and
  // x is scaled the same way.
  const std::int64_t content_y = row * kResultsRowHeight + MulDiv(y_in_row, 96, dpi);
  return results_.HitTest(MulDiv(x, 96, dpi), content_y);
}

void CScanResultContainer::OnPress(std::int64_t index, int x, int y) {
  const ResultsPress press = HitAt(index, x, y);
  // The row acted on is the one the hit test names, not the row index passed in; a press anywhere
  // else does nothing.
  if (press.hit == ResultsHit::DetailsIcon) {
    if (OpenSection) OpenSection(press.row);
  } else if (press.hit == ResultsHit::CheckSquare) {
    ToggleRow(press.row);
  }
}

void CScanResultContainer::OnToggleKey(std::int64_t row) { ToggleRow(static_cast<std::size_t>(row)); }

void CScanResultContainer::OnEnterKey(std::int64_t row) {
  if (OpenSection) OpenSection(static_cast<std::size_t>(row));
}

std::wstring CScanResultContainer::RowName(std::int64_t row) const {
  // What the row shows: the section's name and its count.
  const auto r = static_cast<std::size_t>(row);
  return results_.RowTitle(r) + L", " + std::to_wstring(found_.at(r));
}

bool CScanResultContainer::RowChecked(std::int64_t row) const {
  return results_.Row(static_cast<std::size_t>(row)).checked();
}

void CScanResultContainer::SetHover(std::int64_t index) {
  // Only the row that was lit and the newly lit row are repainted.
  if (index == hover_row_) return;
  if (hover_row_ >= 0) RepaintRow(hover_row_);
  hover_row_ = index;
  if (index >= 0) RepaintRow(index);
}

bool CScanResultContainer::OnHover(std::int64_t index, int x, int y) {
  // A row is lit only while the pointer is over its details icon; the return value says whether
  // any row is lit.
  SetHover(index >= 0 && HitAt(index, x, y).hit == ResultsHit::DetailsIcon ? index : -1);
  return hover_row_ >= 0;
}

void CScanResultContainer::OnLeave() { SetHover(-1); }

void CScanResultContainer::DrawRow(HDC dc, std::int64_t index, int y, int) {
  if (filling_) return;
  const auto row = static_cast<std::size_t>(index);
  const std::int32_t found = found_[row];
  RECT fill{0, y, Px(430), y + Px(kRowHeight)};
  // The row under the pointer and the focused list's current row stand out alike.
  const bool lit = index == hover_row_ || (index == CurrentRow() && Focused());
  ScopedBrush back(CreateSolidBrush(lit ? skin::kHighlight : kRowFill));
  FillRect(dc, &fill, back.get());
  SetTextColor(dc, kRowText);
  {
    ScopedSelect font(dc, name_font_.get());
    RECT name{Px(25), y + Px(10), Px(195), y + Px(30)};
    DrawTextW(dc, results_.RowTitle(row).c_str(), -1, &name,
              DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(dc, kCountText);
    RECT count{Px(225), y + Px(10), Px(280), y + Px(30)};
    DrawTextW(dc, std::to_wstring(found).c_str(), -1, &count, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
  }
  ScopedPen pen(CreatePen(PS_SOLID, 1, kRowLine));
  {
    ScopedSelect sel(dc, pen.get());
    MoveToEx(dc, 0, y + Px(kRowHeight) - 1, nullptr);
    LineTo(dc, Px(600), y + Px(kRowHeight) - 1);
  }
  DrawCheckSquare(dc, Px(5), y + Px(10), results_.Row(row).checked());
  const ResultListArt& art = ListArt();
  BITMAP info{};
  GetObjectW(art.details.get(), sizeof info, &info);
  Blit(dc, art.details.get(), Px(200), y + Px(10), info.bmWidth, info.bmHeight, 0, info.bmWidth, info.bmHeight,
       skin::kKey);
  // A level of 0 draws no bar; this picture is keyed on white, not on skin::kKey.
  if (const int level = SeverityLevel(found)) {
    HBITMAP bar = art.severity[level - 1].get();
    GetObjectW(bar, sizeof info, &info);
    Blit(dc, bar, Px(290), y, info.bmWidth, info.bmHeight, 0, info.bmWidth, info.bmHeight, skin::kWhite);
  }
}

}  // namespace orvane
