/*
 * Draws the section window's list, one row per problem of a results row. Fill stores pointers to
 * the scan list and to the SectionWindow and takes the row count from the window. Each text is
 * read when needed, through ReadItem, into one reused scratch CError. The current row, Space and
 * presses go to the SectionWindow, which holds the check states. After a press, only the rows it
 * names are repainted.
 */
#include "ui/windows/section_result_list.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "ui/controls/skin_palette.h"
#include "ui/logic/path_lines.h"
#include "ui/windows/scan_result_list.h"

namespace orvane {
namespace {

constexpr int kItemHeight = kSectionItemHeight;
constexpr COLORREF kEvenFill = RGB(244, 246, 209);
constexpr COLORREF kText = RGB(45, 54, 63);
constexpr COLORREF kLine = RGB(128, 128, 128);

HFONT ArialPixels(int pixels, int weight) {
  LOGFONTW lf{};
  // A negative height asks Windows for that character height in pixels, not the cell height.
  lf.lfHeight = -pixels;
  lf.lfWeight = weight;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

}  // namespace

bool CSectionResultsContainer::Create(HWND parent, int id, RECT place) {
  if (!COwnerDrawnList::Create(parent, id, place, kItemHeight, kEvenFill)) return false;
  title_font_.reset(ArialPixels(Px(14), FW_BOLD));
  detail_font_.reset(ArialPixels(Px(12), FW_NORMAL));
  return true;
}

void CSectionResultsContainer::Fill(const CErrorListEx& list, SectionWindow& window) {
  list_ = &list;
  window_ = &window;
  // The row count comes from the section window's items, not from the whole scan list.
  Reset(static_cast<std::int64_t>(window.ItemCount()));
}

std::int64_t CSectionResultsContainer::Current() const { return CurrentRow(); }

std::wstring CSectionResultsContainer::CurrentDetail() const {
  const std::int64_t row = CurrentRow();
  // Empty before Fill, with no current row, or when the item can no longer be read; list_ and
  // window_ are set together in Fill.
  if (row < 0 || !window_ || !window_->ReadItem(*list_, static_cast<std::size_t>(row), scratch_)) return L"";
  return ItemDetailText(scratch_);
}

void CSectionResultsContainer::OnCurrentChanged(std::int64_t row) {
  // The window is told about the new current item before the owner's callback runs.
  if (window_) window_->SetCurrent(static_cast<std::size_t>(row));
  if (CurrentChanged) CurrentChanged();
}

void CSectionResultsContainer::OnToggleKey(std::int64_t row) {
  if (window_) window_->Toggle(static_cast<std::size_t>(row));
}

std::wstring CSectionResultsContainer::RowName(std::int64_t row) const {
  // The row's accessible name reads "title: detail", or is empty when the item cannot be read.
  if (!window_ || !window_->ReadItem(*list_, static_cast<std::size_t>(row), scratch_)) return L"";
  return scratch_.ErrorTitle + L": " + ItemDetailText(scratch_);
}

bool CSectionResultsContainer::RowChecked(std::int64_t row) const {
  // False before Fill.
  return window_ && window_->IsSelected(static_cast<std::size_t>(row));
}

void CSectionResultsContainer::OnPress(std::int64_t row, int, int y_in_row) {
  // Only the vertical position, in 96-dpi layout units, goes to PressAt; x plays no part.
  const std::int64_t content_y = row * kItemHeight + MulDiv(y_in_row, 96, ScreenDpi());
  const SectionPress press = window_->PressAt(content_y);
  // Nothing is repainted unless the press toggled an item; the item PressAt names as previous is
  // redrawn as well.
  if (!press.toggled) return;
  if (press.previous) RepaintRow(static_cast<std::int64_t>(*press.previous));
  RepaintRow(static_cast<std::int64_t>(press.item));
}

void CSectionResultsContainer::DrawRow(HDC dc, std::int64_t row, int y, int) {
  const auto item = static_cast<std::size_t>(row);
  const int h = Px(kItemHeight);
  RECT fill{0, y, Px(430), y + h};
  // ItemBackground gives 0x00BBGGRR, a COLORREF.
  ScopedBrush back(CreateSolidBrush(static_cast<COLORREF>(ItemBackground(item, row == Current()))));
  FillRect(dc, &fill, back.get());
  SetTextColor(dc, kText);
  if (!window_->ReadItem(*list_, item, scratch_)) return;  // the list changed under the window
  {
    ScopedSelect font(dc, title_font_.get());
    // Five pixels below the item's top, as below the line that ends the item before it, so
    // the first item has the same room under the list's edge as the others.
    RECT title{Px(25), y + Px(5), Px(410), y + Px(21)};
    DrawTextW(dc, scratch_.ErrorTitle.c_str(), -1, &title, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  {
    ScopedSelect font(dc, detail_font_.get());
    const std::wstring detail = ItemDetailText(scratch_);
    RECT box{Px(25), y + Px(20), Px(410), y + Px(55)};
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // Falls back to 14 pixels, scaled, if the font metrics give no height.
    const int line_h = tm.tmHeight > 0 ? tm.tmHeight : Px(14);
    const int width = box.right - box.left;
    // Whole lines only; the path keeps every character and gains none (the window's details
    // line shows it whole). Paths and keys are shown as they are: "&" is a character here.
    const auto lines = PathLines(detail, static_cast<std::size_t>(std::max<long>(1, (box.bottom - box.top) / line_h)),
                                 [dc, width](std::wstring_view piece) {
                                   SIZE size{};
                                   GetTextExtentPoint32W(dc, piece.data(), static_cast<int>(piece.size()), &size);
                                   return size.cx <= width;
                                 });
    RECT line{box.left, box.top, box.right, box.top + line_h};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Only the last line may end in an ellipsis, when what PathLines left for it is still wider
      // than the box.
      const UINT last = i + 1 == lines.size() ? DT_END_ELLIPSIS : 0;
      DrawTextW(dc, lines[i].data(), static_cast<int>(lines[i].size()), &line,
                DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | last);
      OffsetRect(&line, 0, line_h);
    }
  }
  ScopedPen pen(CreatePen(PS_SOLID, 1, kLine));
  {
    ScopedSelect sel(dc, pen.get());
    MoveToEx(dc, 0, y + h - 1, nullptr);
    LineTo(dc, Px(600), y + h - 1);
  }
  // Placed 18 pixels down, next to the title, and shows the section window's check state for this
  // item.
  DrawCheckSquare(dc, Px(5), y + Px(18), window_->IsSelected(item));
}

}  // namespace orvane
