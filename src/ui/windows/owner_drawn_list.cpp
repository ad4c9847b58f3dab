#include "ui/windows/owner_drawn_list.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win32/scoped_win.h"

namespace orvane {
namespace {

constexpr wchar_t kClass[] = L"OrvaneRowList";
constexpr int kStep = 60;  // a scroll-bar line and a wheel step

}  // namespace

bool COwnerDrawnList::Create(HWND parent, int id, RECT place, int row_height, COLORREF background) {
  RegisterClassOnce(kClass, nullptr, CS_DBLCLKS);
  dpi_ = ScreenDpi();
  row_height_ = Px(row_height);
  background_ = background;
  rows_ = 0;
  position_ = 0;
  return CreateAs(kClass, 0, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, L"", place.left, place.top,
                  place.right - place.left, place.bottom - place.top, parent, id);
}

int COwnerDrawnList::PageHeight() const {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  return rc.bottom;
}

void COwnerDrawnList::Reset(std::int64_t rows) {
  rows_ = rows < 0 ? 0 : rows;
  position_ = 0;
  UpdateScrollBar();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void COwnerDrawnList::UpdateScrollBar() {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  const int page = PageHeight();
  if (ContentHeight() > page) {
    si.nMin = 0;
    si.nMax = static_cast<int>(std::min<std::int64_t>(ContentHeight() - 1, INT32_MAX));
    si.nPage = static_cast<UINT>(page);
    si.nPos = position_;
  } else {
    position_ = 0;  // everything fits: the bar rests at the top
  }
  SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
}

void COwnerDrawnList::ScrollTo(std::int64_t position) {
  const std::int64_t limit = std::max<std::int64_t>(0, ContentHeight() - PageHeight());
  const int target = static_cast<int>(std::clamp<std::int64_t>(position, 0, limit));
  if (target == position_) return;
  const std::int64_t delta = static_cast<std::int64_t>(position_) - target;
  position_ = target;
  SetScrollPos(hwnd(), SB_VERT, position_, TRUE);
  if (std::llabs(delta) < PageHeight())
    ScrollWindowEx(hwnd(), 0, static_cast<int>(delta), nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  else
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void COwnerDrawnList::RepaintRow(std::int64_t row) {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  const std::int64_t top = row * row_height_ - position_;
  if (top + row_height_ < 0 || top > rc.bottom) return;
  RECT r{0, static_cast<int>(top), rc.right, static_cast<int>(top) + row_height_};
  InvalidateRect(hwnd(), &r, FALSE);
}

std::int64_t COwnerDrawnList::RowAt(int client_y, int* y_in_row) const {
  const std::int64_t y = static_cast<std::int64_t>(client_y) + position_;
  if (y < 0) return -1;
  const std::int64_t row = y / row_height_;
  if (y_in_row) *y_in_row = static_cast<int>(y % row_height_);
  return row < rows_ ? row : -1;
}

void COwnerDrawnList::Paint(HDC target) {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  ScopedMemoryDc dc(CreateCompatibleDC(target));
  ScopedBitmap surface(CreateCompatibleBitmap(target, rc.right, rc.bottom));
  ScopedSelect sel(dc.get(), surface.get());
  ScopedBrush back(CreateSolidBrush(background_));
  FillRect(dc.get(), &rc, back.get());
  SetBkMode(dc.get(), TRANSPARENT);
  // Rows whose top lies from one row above the view to one row below it.
  const std::int64_t first = std::max<std::int64_t>(0, (position_ - row_height_) / row_height_);
  const std::int64_t last = std::min<std::int64_t>(rows_ - 1, (position_ + rc.bottom + row_height_) / row_height_);
  first_drawn_ = first;
  rows_drawn_ = 0;
  for (std::int64_t row = first; row <= last; ++row) {
    DrawRow(dc.get(), row, static_cast<int>(row * row_height_ - position_), rc.right);
    ++rows_drawn_;
  }
  BitBlt(target, 0, 0, rc.right, rc.bottom, dc.get(), 0, 0, SRCCOPY);
}

LRESULT COwnerDrawnList::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT:
      return PaintWith([this](HDC dc) { Paint(dc); });
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      UpdateScrollBar();
      return 0;
    case WM_VSCROLL: {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_ALL;
      GetScrollInfo(hwnd(), SB_VERT, &si);
      std::int64_t to = position_;
      switch (LOWORD(wparam)) {
        case SB_LINEUP: to -= kStep; break;
        case SB_LINEDOWN: to += kStep; break;
        case SB_PAGEUP: to -= PageHeight(); break;
        case SB_PAGEDOWN: to += PageHeight(); break;
        case SB_TOP: to = 0; break;
        case SB_BOTTOM: to = ContentHeight(); break;
        // The 32-bit track position: the message's own 16 bits would wrap past 65535 pixels.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: to = si.nTrackPos; break;
        default: return 0;
      }
      ScrollTo(to);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      if (ContentHeight() <= PageHeight()) return 0;
      const int delta = GET_WHEEL_DELTA_WPARAM(wparam);
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      std::int64_t move;
      if (lines == WHEEL_PAGESCROLL) {
        move = PageHeight();
      } else {
        const std::int64_t steps = std::max<std::int64_t>(1, std::abs(delta) / WHEEL_DELTA * static_cast<int>(lines) / 3);
        move = steps * kStep;
      }
      ScrollTo(position_ + (delta > 0 ? -move : move));
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int y_in_row = 0;
      const std::int64_t row = RowAt(static_cast<short>(HIWORD(lparam)), &y_in_row);
      if (row < 0) return 0;  // below the last row: ignored
      SetFocus(hwnd());
      OnPress(row, static_cast<short>(LOWORD(lparam)), y_in_row);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!tracking_leave_) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd(), 0};
        tracking_leave_ = TrackMouseEvent(&tme) != FALSE;
      }
      int y_in_row = 0;
      const std::int64_t row = RowAt(static_cast<short>(HIWORD(lparam)), &y_in_row);
      hand_ = OnHover(row, static_cast<short>(LOWORD(lparam)), y_in_row);
      SetCursor(LoadCursorW(nullptr, hand_ ? IDC_HAND : IDC_ARROW));
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      hand_ = false;
      OnLeave();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, hand_ ? IDC_HAND : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      // The keyboard scrolls as the bar does.
      switch (wparam) {
        case VK_UP: SendMessageW(hwnd(), WM_VSCROLL, SB_LINEUP, 0); return 0;
        case VK_DOWN: SendMessageW(hwnd(), WM_VSCROLL, SB_LINEDOWN, 0); return 0;
        case VK_PRIOR: SendMessageW(hwnd(), WM_VSCROLL, SB_PAGEUP, 0); return 0;
        case VK_NEXT: SendMessageW(hwnd(), WM_VSCROLL, SB_PAGEDOWN, 0); return 0;
        case VK_HOME: SendMessageW(hwnd(), WM_VSCROLL, SB_TOP, 0); return 0;
        case VK_END: SendMessageW(hwnd(), WM_VSCROLL, SB_BOTTOM, 0); return 0;
      }
      break;
  }
  return SkinWindow::Handle(msg, wparam, lparam);
}

}  // namespace orvane
