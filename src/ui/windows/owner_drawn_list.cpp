/*
 * Implements the row list: rows are never windows, so painting, hit tests, keys and reader queries
 * all turn a row index into a content y (row times row height) and back through ListScroll. Create
 * or Reset set the row count and scroll bar; each scroll request returns the move it made, and
 * Moved shows that move on the bar and the contents. The current row is the one shared state that
 * keys, presses, focus and painting agree on; subclasses draw rows and answer presses, hovers,
 * Space and Enter through the virtual hooks.
 */
#include "ui/windows/owner_drawn_list.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/win32/scoped_win.h"
#include "ui/logic/list_cursor.h"

namespace orvane {
namespace {

constexpr wchar_t kClass[] = L"OrvaneRowList";

}  // namespace

bool COwnerDrawnList::Create(HWND parent, int id, RECT place, int row_height, COLORREF background) {
  // CS_DBLCLKS makes a fast second click arrive as WM_LBUTTONDBLCLK, which Handle treats like a
  // press.
  RegisterClassOnce(kClass, nullptr, CS_DBLCLKS);
  dpi_ = ScreenDpi();
  // The row height is given in 96-dpi pixels and scaled to the screen here, so every later
  // position uses scaled pixels.
  row_height_ = Px(row_height);
  background_ = background;
  rows_ = 0;
  scroll_ = ListScroll();
  return CreateAs(kClass, 0, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, L"", place.left, place.top,
                  place.right - place.left, place.bottom - place.top, parent, id);
}

int COwnerDrawnList::PageHeight() const {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  return rc.bottom;
}

void COwnerDrawnList::Reset(std::int64_t rows) {
  // A negative count is taken as an empty list.
  rows_ = rows < 0 ? 0 : rows;
  // The old current row may lie past the new count, so none is current until a key, a press or the
  // focus picks one.
  current_ = -1;
  scroll_.Reset();
  UpdateScrollBar();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void COwnerDrawnList::UpdateScrollBar() {
  scroll_.SetContent(ContentHeight());
  scroll_.SetPage(PageHeight());
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (scroll_.scrollable()) {
    si.nMin = 0;
    // The range is inclusive: 100 rows of 35 pixels give content 3500 and a range of 0 to 3499.
    si.nMax = scroll_.content() - 1;
    si.nPage = static_cast<UINT>(scroll_.page());
    si.nPos = scroll_.position();
  } else {
    // In this branch `si` keeps a zero range, which hides the bar.
    scroll_.Reset();  // everything fits: the bar rests at the top
  }
  SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
}

void COwnerDrawnList::ScrollTo(std::int64_t position) { Moved(scroll_.MoveTo(position)); }

void COwnerDrawnList::Moved(int delta) {
  if (delta == 0) return;
  SetScrollPos(hwnd(), SB_VERT, scroll_.position(), TRUE);
  // A move shorter than the page shifts the pixels already drawn and repaints only the uncovered
  // strip; a longer one leaves nothing reusable, so the whole client area is repainted.
  if (std::abs(delta) < PageHeight())
    ScrollWindowEx(hwnd(), 0, delta, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  else
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void COwnerDrawnList::SetCurrentRow(std::int64_t row) {
  if (row < 0 || row >= rows_) return;
  const std::int64_t previous = current_;
  current_ = row;
  // Scrolls only as far as PositionShowing says is needed to bring the row into view.
  ScrollTo(PositionShowing(scroll_.position(), static_cast<std::size_t>(row), row_height_, PageHeight()));
  // The previous row is repainted so its focus frame disappears.
  if (previous >= 0 && previous != row) RepaintRow(previous);
  RepaintRow(row);
  if (previous != row) {
    OnCurrentChanged(row);
    // Reader child ids are row plus one, because child 0 (CHILDID_SELF) is the list itself.
    if (Focused()) NotifyAccessible(EVENT_OBJECT_FOCUS, static_cast<long>(row + 1));
  }
}

void COwnerDrawnList::OnKey(WPARAM key, bool repeat) {
  std::optional<ListKey> move;
  switch (key) {
    case VK_UP: move = ListKey::Up; break;
    case VK_DOWN: move = ListKey::Down; break;
    case VK_HOME: move = ListKey::Home; break;
    case VK_END: move = ListKey::End; break;
    case VK_PRIOR: move = ListKey::PageUp; break;
    case VK_NEXT: move = ListKey::PageDown; break;
    case VK_SPACE:
      // A held Space toggles once.
      if (!repeat && current_ >= 0) {
        OnToggleKey(current_);
        RepaintRow(current_);
        NotifyAccessible(EVENT_OBJECT_STATECHANGE, static_cast<long>(current_ + 1));
      }
      return;
    case VK_RETURN:
      if (!repeat && current_ >= 0 && WantsEnter()) OnEnterKey(current_);
      return;
    default:
      return;
  }
  const std::optional<std::size_t> current =
      current_ < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(current_));
  // MoveCurrentRow gives no row when the key leads nowhere, and the current row then stays.
  const std::optional<std::size_t> next = MoveCurrentRow(current, static_cast<std::size_t>(rows_), *move,
                                                         RowsPerPage(PageHeight(), row_height_));
  if (next) SetCurrentRow(static_cast<std::int64_t>(*next));
}

bool COwnerDrawnList::AccessibleFactsOf(long child, AccessibleFacts& out) const {
  if (child == CHILDID_SELF) {
    out.name = accessible_name();
    out.role = ROLE_SYSTEM_LIST;
    out.state = WindowState(hwnd());
    return true;
  }
  // Child ids start at 1 for row 0.
  const std::int64_t row = static_cast<std::int64_t>(child) - 1;
  if (row < 0 || row >= rows_) return false;
  out.name = RowName(row);
  out.role = ROLE_SYSTEM_LISTITEM;
  out.state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE | (RowChecked(row) ? STATE_SYSTEM_CHECKED : 0);
  if (row == current_) out.state |= STATE_SYSTEM_SELECTED | (Focused() ? STATE_SYSTEM_FOCUSED : 0);
  RECT place;
  RECT client;
  GetClientRect(hwnd(), &client);
  // A row wholly above or below the client area is reported to readers as off screen.
  if (AccessibleChildPlace(child, place) && (place.bottom <= 0 || place.top >= client.bottom))
    out.state |= STATE_SYSTEM_OFFSCREEN;
  return true;
}

long COwnerDrawnList::AccessibleChildCount() const {
  // Lists longer than a long can count report LONG_MAX children.
  return static_cast<long>(std::min<std::int64_t>(rows_, LONG_MAX));
}

bool COwnerDrawnList::AccessibleChildPlace(long child, RECT& client) const {
  const std::int64_t row = static_cast<std::int64_t>(child) - 1;
  if (row < 0 || row >= rows_) return false;
  const std::int64_t top = scroll_.RowTop(static_cast<std::size_t>(row), row_height_);
  RECT rc;
  GetClientRect(hwnd(), &rc);
  // The clamp keeps the top, and the top plus the row height, inside int for rows far from the
  // view.
  const std::int64_t clamped = std::clamp<std::int64_t>(top, INT_MIN / 2, INT_MAX / 2);
  client = {0, static_cast<int>(clamped), rc.right, static_cast<int>(clamped) + row_height_};
  return true;
}

void COwnerDrawnList::RepaintRow(std::int64_t row) {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  const std::int64_t top = scroll_.RowTop(static_cast<std::size_t>(row), row_height_);
  // Rows wholly outside the client area are not invalidated.
  if (top + row_height_ < 0 || top > rc.bottom) return;
  RECT r{0, static_cast<int>(top), rc.right, static_cast<int>(top) + row_height_};
  InvalidateRect(hwnd(), &r, FALSE);
}

std::int64_t COwnerDrawnList::RowAt(int client_y, int* y_in_row) const {
  const std::int64_t y = scroll_.ContentY(client_y);
  if (y < 0) return -1;
  const std::int64_t row = y / row_height_;
  // With 35-pixel rows, content y 80 is row 2, 10 pixels into it.
  if (y_in_row) *y_in_row = static_cast<int>(y % row_height_);
  return row < rows_ ? row : -1;
}

void COwnerDrawnList::Paint(HDC target) {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  // Rows are drawn off screen and copied in one BitBlt, so a repaint never shows a half-drawn
  // list; WM_ERASEBKGND is skipped for the same reason.
  ScopedMemoryDc dc(CreateCompatibleDC(target));
  ScopedBitmap surface(CreateCompatibleBitmap(target, rc.right, rc.bottom));
  ScopedSelect sel(dc.get(), surface.get());
  ScopedBrush back(CreateSolidBrush(background_));
  FillRect(dc.get(), &rc, back.get());
  SetBkMode(dc.get(), TRANSPARENT);
  // Rows whose top lies from one row above the view to one row below it.
  const VisibleRows visible = scroll_.Visible(row_height_, static_cast<std::size_t>(rows_), rc.bottom);
  // Kept for RowsDrawn and FirstRowDrawn.
  first_drawn_ = static_cast<std::int64_t>(visible.first);
  rows_drawn_ = 0;
  for (std::size_t row = visible.first; row < visible.end; ++row) {
    const int top = static_cast<int>(scroll_.RowTop(row, row_height_));
    DrawRow(dc.get(), static_cast<std::int64_t>(row), top, rc.right);
    if (static_cast<std::int64_t>(row) == current_ && Focused()) {
      // The keyboard's row: a dotted frame inside the row's edges.
      RECT mark{1, top + 1, rc.right - 1, top + row_height_ - 2};
      ::SetTextColor(dc.get(), RGB(0, 0, 0));
      // DrawFocusRect draws with the DC's colours, so these are fixed here, whatever DrawRow left
      // set.
      SetBkColor(dc.get(), RGB(255, 255, 255));
      DrawFocusRect(dc.get(), &mark);
    }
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
      // SIF_ALL also fetches nTrackPos, which the thumb cases below read.
      GetScrollInfo(hwnd(), SB_VERT, &si);
      switch (LOWORD(wparam)) {
        case SB_LINEUP: Moved(scroll_.LineUp()); break;
        case SB_LINEDOWN: Moved(scroll_.LineDown()); break;
        case SB_PAGEUP: Moved(scroll_.PageUp()); break;
        case SB_PAGEDOWN: Moved(scroll_.PageDown()); break;
        case SB_TOP: ScrollTo(0); break;
        // The content height is past the last page; ScrollTo clamps it to the bottom.
        case SB_BOTTOM: ScrollTo(ContentHeight()); break;
        // The 32-bit track position: the message's own 16 bits would wrap past 65535 pixels.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo(si.nTrackPos); break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      // A wheel set to scroll a page per notch moves kWheelPageAtATime lines instead of a line
      // count.
      const int wheel_lines = lines == WHEEL_PAGESCROLL ? kWheelPageAtATime : static_cast<int>(lines);
      Moved(scroll_.Wheel(GET_WHEEL_DELTA_WPARAM(wparam), wheel_lines));
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int y_in_row = 0;
      // The cast to short keeps a y above the client area negative instead of a large unsigned
      // value.
      const std::int64_t row = RowAt(static_cast<short>(HIWORD(lparam)), &y_in_row);
      // The focus and the current row stay as they were.
      if (row < 0) return 0;  // below the last row: ignored
      SetFocus(hwnd());
      SetCurrentRow(row);
      OnPress(row, static_cast<short>(LOWORD(lparam)), y_in_row);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!tracking_leave_) {
        // WM_MOUSELEAVE comes only once tracking is asked for, and tracking ends with it, so it is
        // asked for again after each leave.
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd(), 0};
        tracking_leave_ = TrackMouseEvent(&tme) != FALSE;
      }
      int y_in_row = 0;
      const std::int64_t row = RowAt(static_cast<short>(HIWORD(lparam)), &y_in_row);
      // OnHover gets -1 when the pointer is below the last row.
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
      // Outside the client area, over the scroll bar for one, the default cursor applies.
      if (LOWORD(lparam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, hand_ ? IDC_HAND : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_GETDLGCODE: {
      // Arrows and Space are the list's; Enter too when the list opens its row with it.
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      const MSG* m = reinterpret_cast<const MSG*>(lparam);
      // Enter is claimed only when a subclass acts on it and a row is current; otherwise the
      // dialog gets it, for its default button.
      if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN && WantsEnter() && current_ >= 0)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      // Bit 30 is set when the key was already down, so a held key's repeats are marked.
      OnKey(wparam, (lparam & (1L << 30)) != 0);
      return 0;
    case WM_CHAR:
      return 0;  // Space was taken as a key; no character beeps
    case WM_SETFOCUS:
      // The first row in view becomes current, so the focus is seen at once.
      if (current_ < 0 && rows_ > 0) {
        const std::int64_t first = std::min<std::int64_t>(scroll_.ContentY(0) / row_height_, rows_ - 1);
        // The first row is taken only when its top is in view; partly scrolled off, the next row
        // is used if there is one: 35-pixel rows with the view starting at content y 50 make row 2
        // current, not row 1.
        current_ = (first * row_height_ < scroll_.ContentY(0) && first + 1 < rows_) ? first + 1 : first;
        OnCurrentChanged(current_);
      }
      if (current_ >= 0) {
        RepaintRow(current_);
        NotifyAccessible(EVENT_OBJECT_FOCUS, static_cast<long>(current_ + 1));
      }
      return 0;
    case WM_KILLFOCUS:
      // Repaints the current row so its focus frame goes.
      if (current_ >= 0) RepaintRow(current_);
      return 0;
  }
  // Every other message, and a WM_SETCURSOR outside the client area, goes to SkinWindow.
  return SkinWindow::Handle(msg, wparam, lparam);
}

}  // namespace orvane
