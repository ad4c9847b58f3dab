#include "ui/windows/scan_result_list.h"

#include <string>

#include "ui/controls/skin_art.h"
#include "ui/controls/skin_palette.h"

namespace orvane {
namespace {

constexpr int kRowHeight = 35;
constexpr COLORREF kRowFill = RGB(238, 238, 238);
constexpr COLORREF kRowText = RGB(45, 54, 63);
constexpr COLORREF kCountText = RGB(152, 2, 9);
constexpr COLORREF kRowLine = RGB(225, 225, 225);

// Severity by the section's count: 1 to 30 level 1, then a level per 30 more, 5 above 120.
int SeverityOf(std::int32_t count) {
  if (count <= 0) return 0;
  if (count > 120) return 5;
  return (count - 1) / 30 + 1;
}

void Blit(HDC dc, HBITMAP picture, int x, int y, int w, int h, int src_x, int src_w, int src_h, COLORREF key) {
  ScopedMemoryDc src(CreateCompatibleDC(dc));
  ScopedSelect sel(src.get(), picture);
  TransparentBlt(dc, x, y, w, h, src.get(), src_x, 0, src_w, src_h, key);
}

}  // namespace

const ResultListArt& ListArt() {
  static ResultListArt* art = [] {
    auto* a = new ResultListArt;  // kept for the process lifetime, as the pictures are shared
    const int dpi = ScreenDpi();
    a->cell = Scaled(13, dpi);
    a->check_strip = skin::MakeCheckStrip(a->cell);
    a->details = skin::MakeDetailsIcon(Scaled(16, dpi));
    for (int level = 1; level <= 5; ++level)
      a->severity[level - 1] = skin::MakeSeverityBar(level, Scaled(145, dpi), Scaled(33, dpi));
    return a;
  }();
  return *art;
}

void DrawCheckSquare(HDC dc, int x, int y, bool checked) {
  const ResultListArt& art = ListArt();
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
  filling_ = true;
  Reset(0);
  items_.clear();
  rows_.clear();
  hover_row_ = -1;
  const std::size_t n = list.Count();
  items_.reserve(n);
  ListedError problem;
  std::int32_t in_section = 0;
  for (std::size_t i = 0; i < n; ++i) {
    list.Read(i, problem);
    const bool starts_row = rows_.empty() || rows_.back().Section != problem.Section;
    if (starts_row) {
      in_section = 0;
      CSectionResultInfo row;
      const bool known = problem.Section >= 0 && problem.Section < kSectionCount;
      row.Count = known ? counters[problem.Section].Found.load() : 0;
      row.Section = problem.Section;
      row.Row = static_cast<std::int32_t>(rows_.size());
      row.FirstProblem = static_cast<std::int32_t>(i);
      rows_.push_back(row);
    }
    items_.push_back({static_cast<std::int32_t>(i), problem.Section, in_section++, true});
    ++rows_.back().Items;
  }
  filling_ = false;
  Reset(static_cast<std::int64_t>(rows_.size()));
  return static_cast<std::int32_t>(n);
}

void CScanResultContainer::ToggleRow(std::size_t index) {
  if (index >= rows_.size()) return;
  CSectionResultInfo& row = rows_[index];
  row.Selected = !row.Selected;
  // The row's own items, however many the section's counter says it found.
  for (std::int32_t i = 0; i < row.Items; ++i) items_[static_cast<std::size_t>(row.FirstProblem + i)].Selected = row.Selected;
  RepaintRow(static_cast<std::int64_t>(index));
}

bool CScanResultContainer::OnDetails(int x, int y) const {
  return x >= Px(200) && x <= Px(216) && y >= Px(10) && y <= Px(26);
}

void CScanResultContainer::OnPress(std::int64_t index, int x, int y) {
  if (OnDetails(x, y)) {
    if (OpenSection) OpenSection(static_cast<std::size_t>(index));
  } else if (x >= Px(5) && x <= Px(18) && y >= Px(10) && y <= Px(23)) {
    ToggleRow(static_cast<std::size_t>(index));
  }
}

void CScanResultContainer::SetHover(std::int64_t index) {
  if (index == hover_row_) return;
  if (hover_row_ >= 0 && hover_row_ < static_cast<std::int64_t>(rows_.size())) {
    rows_[static_cast<std::size_t>(hover_row_)].Hover = false;
    RepaintRow(hover_row_);
  }
  hover_row_ = index;
  if (index >= 0) {
    rows_[static_cast<std::size_t>(index)].Hover = true;
    RepaintRow(index);
  }
}

bool CScanResultContainer::OnHover(std::int64_t index, int x, int y) {
  SetHover(index >= 0 && OnDetails(x, y) ? index : -1);
  return hover_row_ >= 0;
}

void CScanResultContainer::OnLeave() { SetHover(-1); }

void CScanResultContainer::DrawRow(HDC dc, std::int64_t index, int y, int) {
  if (filling_) return;
  const CSectionResultInfo& row = rows_[static_cast<std::size_t>(index)];
  RECT fill{0, y, Px(430), y + Px(kRowHeight)};
  ScopedBrush back(CreateSolidBrush(row.Hover ? skin::kHighlight : kRowFill));
  FillRect(dc, &fill, back.get());
  SetTextColor(dc, kRowText);
  {
    ScopedSelect font(dc, name_font_.get());
    RECT name{Px(25), y + Px(10), Px(195), y + Px(30)};
    DrawTextW(dc, SectionReportName(row.Section).c_str(), -1, &name,
              DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(dc, kCountText);
    RECT count{Px(225), y + Px(10), Px(280), y + Px(30)};
    DrawTextW(dc, std::to_wstring(row.Count).c_str(), -1, &count, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
  }
  ScopedPen pen(CreatePen(PS_SOLID, 1, kRowLine));
  {
    ScopedSelect sel(dc, pen.get());
    MoveToEx(dc, 0, y + Px(kRowHeight) - 1, nullptr);
    LineTo(dc, Px(600), y + Px(kRowHeight) - 1);
  }
  DrawCheckSquare(dc, Px(5), y + Px(10), row.Selected);
  const ResultListArt& art = ListArt();
  BITMAP info{};
  GetObjectW(art.details.get(), sizeof info, &info);
  Blit(dc, art.details.get(), Px(200), y + Px(10), info.bmWidth, info.bmHeight, 0, info.bmWidth, info.bmHeight,
       skin::kKey);
  if (const int level = SeverityOf(row.Count)) {
    HBITMAP bar = art.severity[level - 1].get();
    GetObjectW(bar, sizeof info, &info);
    Blit(dc, bar, Px(290), y, info.bmWidth, info.bmHeight, 0, info.bmWidth, info.bmHeight, skin::kWhite);
  }
}

}  // namespace orvane
