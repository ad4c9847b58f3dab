#include "ui/windows/section_result_list.h"

#include "ui/controls/skin_palette.h"

namespace orvane {
namespace {

constexpr int kItemHeight = 60;
constexpr COLORREF kCurrentFill = RGB(219, 225, 102);
constexpr COLORREF kEvenFill = RGB(244, 246, 209);
constexpr COLORREF kText = RGB(45, 54, 63);
constexpr COLORREF kLine = RGB(128, 128, 128);

HFONT ArialPixels(int pixels, int weight) {
  LOGFONTW lf{};
  lf.lfHeight = -pixels;
  lf.lfWeight = weight;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

}  // namespace

std::wstring WrappableDetail(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 8);
  for (wchar_t c : text) {
    out += c;
    if (c == L'\\') out += L' ';
  }
  return out;
}

bool CSectionResultsContainer::Create(HWND parent, int id, RECT place) {
  if (!COwnerDrawnList::Create(parent, id, place, kItemHeight, kEvenFill)) return false;
  title_font_.reset(ArialPixels(Px(14), FW_BOLD));
  detail_font_.reset(ArialPixels(Px(12), FW_NORMAL));
  return true;
}

void CSectionResultsContainer::Fill(const CErrorListEx& list, CScanResultInfo* items, std::int32_t count) {
  list_ = &list;
  items_ = items;
  count_ = count;
  current_ = -1;
  Reset(count);
}

void CSectionResultsContainer::OnPress(std::int64_t row, int, int) {
  CScanResultInfo& item = items_[row];
  item.Selected = !item.Selected;
  const std::int64_t previous = current_;
  current_ = row;
  if (previous >= 0) RepaintRow(previous);
  RepaintRow(row);
}

void CSectionResultsContainer::DrawRow(HDC dc, std::int64_t row, int y, int) {
  const CScanResultInfo& item = items_[row];
  const int h = Px(kItemHeight);
  RECT fill{0, y, Px(430), y + h};
  const COLORREF colour = row == current_ ? kCurrentFill : row % 2 ? skin::kWhite : kEvenFill;
  ScopedBrush back(CreateSolidBrush(colour));
  FillRect(dc, &fill, back.get());
  SetTextColor(dc, kText);
  list_->Read(static_cast<std::size_t>(item.ListIndex), scratch_);
  {
    ScopedSelect font(dc, title_font_.get());
    RECT title{Px(25), y + Px(4), Px(410), y + Px(20)};
    DrawTextW(dc, scratch_.ErrorTitle.c_str(), -1, &title, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  {
    ScopedSelect font(dc, detail_font_.get());
    const bool registry = scratch_.ErrorType == 1 || scratch_.ErrorType == 2;
    const std::wstring detail = WrappableDetail(registry ? scratch_.Reason : scratch_.FilePath);
    RECT box{Px(25), y + Px(20), Px(410), y + Px(55)};
    // Paths and keys are shown as they are: "&" is a character here, never a mark.
    DrawTextW(dc, detail.c_str(), -1, &box, DT_WORDBREAK | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS | DT_EDITCONTROL);
  }
  ScopedPen pen(CreatePen(PS_SOLID, 1, kLine));
  {
    ScopedSelect sel(dc, pen.get());
    MoveToEx(dc, 0, y + h - 1, nullptr);
    LineTo(dc, Px(600), y + h - 1);
  }
  DrawCheckSquare(dc, Px(5), y + Px(18), item.Selected);
}

}  // namespace orvane
