/*
 * Implements the image push button as a message handler over SkinWindow. Create and the setters
 * store the caption, pictures, font and colours, then invalidate. Paint composes backdrop, state
 * picture, caption and focus frame off screen and copies them out once. Mouse presses capture the
 * pointer and track whether it stays inside, while Enter, Space and BM_CLICK take their own paths.
 * Each press start goes through PressBegan (BN_PUSHED) and each completed press through Click,
 * both acting only while the window is enabled. A polling timer, not mouse-leave tracking, drops
 * the hover look.
 */
#include "ui/controls/bitmap_button.h"

#include "ui/logic/shown_text.h"

namespace orvane {
namespace {

constexpr wchar_t kClass[] = L"OrvaneImageButton";
// Id of the hover poll. It fires every 100 ms once hover starts, and is killed when the cursor has
// left or on WM_DESTROY.
constexpr UINT_PTR kHoverTimer = 99;

}  // namespace

bool CBitmapButtonEx::Create(HWND parent, int id, RECT place, const std::wstring& caption) {
  // CS_DBLCLKS makes a quick second press arrive as WM_LBUTTONDBLCLK, which Handle treats like any
  // other press.
  RegisterClassOnce(kClass, LoadCursorW(nullptr, IDC_HAND), CS_DBLCLKS);
  // caption_ keeps the raw text for drawing and for the accessible name; only the window text gets
  // doubled ampersands.
  caption_ = caption;
  // The dialog manager reads "&" in a button's window text as its access key: "Internet &
  // Junk" would make the blank one. The caption is text, so each "&" is doubled.
  return CreateAs(kClass, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, DoubledAmpersands(caption).c_str(), place.left, place.top,
                  place.right - place.left, place.bottom - place.top, parent, id);
}

void CBitmapButtonEx::SetCaption(const std::wstring& caption) {
  caption_ = caption;
  if (hwnd()) {
    SetWindowTextW(hwnd(), DoubledAmpersands(caption).c_str());
    InvalidateRect(hwnd(), nullptr, FALSE);
  }
}

bool CBitmapButtonEx::SetBitmaps(COLORREF key, skin::ButtonImages images) {
  // The normal picture is required because Paint falls back to it for any state without its own
  // picture. On false, the old pictures and key stay as they were.
  if (!images[skin::kNormal]) return false;
  key_ = key;
  images_ = std::move(images);
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
  return true;
}

void CBitmapButtonEx::SetFont(const wchar_t* face, int points, int weight, UINT format) {
  // Both fonts share face and size. The hover one is MakeFont's variant with the extra flag set
  // and is drawn while the pointer is over an enabled button.
  font_.reset(MakeFont(face, points, weight));
  hover_font_.reset(MakeFont(face, points, weight, true));
  format_ = format;
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void CBitmapButtonEx::SetTextColor(COLORREF colour) {
  text_colour_ = colour;
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

bool CBitmapButtonEx::AccessibleFactsOf(long child, AccessibleFacts& out) const {
  // The button has no rows, so any child id but the button itself is refused.
  if (child != CHILDID_SELF) return false;
  out.name = AccessibleNameOr(caption_);
  out.role = ROLE_SYSTEM_PUSHBUTTON;
  out.state = WindowState(hwnd()) | (pressed_ ? STATE_SYSTEM_PRESSED : 0);
  return true;
}

void CBitmapButtonEx::Click() {
  // Whichever path led here (mouse up, Enter, Space release, BM_CLICK), a disabled button reports
  // no click.
  if (IsWindowEnabled(hwnd())) NotifyClicked();
}

void CBitmapButtonEx::PressBegan() {
  // Sent, not posted, so the parent handles BN_PUSHED before the click that may follow.
  if (IsWindowEnabled(hwnd()))
    SendMessageW(GetParent(hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd()), BN_PUSHED),
                 reinterpret_cast<LPARAM>(hwnd()));
}

void CBitmapButtonEx::Paint(HDC target) {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  // Drawn off screen first: the backdrop, picture and caption appear in one step.
  ScopedMemoryDc dc(CreateCompatibleDC(target));
  ScopedBitmap surface(CreateCompatibleBitmap(target, rc.right, rc.bottom));
  ScopedSelect surface_sel(dc.get(), surface.get());
  PaintBackdrop(dc.get());

  const bool enabled = IsWindowEnabled(hwnd());
  // First match wins: pressed, then hover (only when enabled), then disabled, each only if its
  // picture exists. Example: hovering a disabled button that has a disabled picture shows the
  // disabled picture.
  int state = skin::kNormal;
  if (pressed_ && images_[skin::kPressed]) state = skin::kPressed;
  else if (hover_ && images_[skin::kHover] && enabled) state = skin::kHover;
  else if (!enabled && images_[skin::kDisabled]) state = skin::kDisabled;
  HBITMAP image = images_[state] ? images_[state].get() : images_[skin::kNormal].get();
  if (image) {
    BITMAP info{};
    GetObjectW(image, sizeof info, &info);
    ScopedMemoryDc src(CreateCompatibleDC(target));
    ScopedSelect sel(src.get(), image);
    // The picture is stretched to the whole client area. Pixels of key_ are skipped, so the
    // backdrop shows through them.
    TransparentBlt(dc.get(), 0, 0, rc.right, rc.bottom, src.get(), 0, 0, info.bmWidth, info.bmHeight, key_);
  }
  if (!caption_.empty()) {
    SetBkMode(dc.get(), TRANSPARENT);
    ::SetTextColor(dc.get(), enabled ? text_colour_ : GetSysColor(COLOR_GRAYTEXT));
    HFONT font = hover_ && enabled ? hover_font_.get() : font_.get();
    HGDIOBJ old = SelectObject(dc.get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
    // text_box_ only counts after SetTextBox; until then the caption uses the whole client area.
    RECT box = has_text_box_ ? text_box_ : rc;
    if (!(format_ & DT_SINGLELINE)) {
      // Wrapped captions are centred vertically by hand: DT_VCENTER works on single lines only.
      RECT need = box;
      DrawTextW(dc.get(), caption_.c_str(), -1, &need, format_ | DT_CALCRECT);
      // Example: a 40-pixel box and a two-line caption needing 28 pixels leave 12, so the text
      // starts 6 pixels lower. A caption taller than the box is not moved.
      const int spare = (box.bottom - box.top) - (need.bottom - need.top);
      if (spare > 0) box.top += spare / 2;
    }
    DrawTextW(dc.get(), caption_.c_str(), -1, &box, format_);
    SelectObject(dc.get(), old);
  }
  if (GetFocus() == hwnd()) {
    // The frame is inset 3 pixels. DrawFocusRect combines its dots with what is already drawn, so
    // the text and back colours are fixed first.
    RECT focus{3, 3, rc.right - 3, rc.bottom - 3};
    ::SetTextColor(dc.get(), RGB(0, 0, 0));
    SetBkColor(dc.get(), RGB(255, 255, 255));
    DrawFocusRect(dc.get(), &focus);
  }
  BitBlt(target, 0, 0, rc.right, rc.bottom, dc.get(), 0, 0, SRCCOPY);
}

LRESULT CBitmapButtonEx::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT:
      return PaintWith([this](HDC dc) { Paint(dc); });
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE: {
      // Only the first move starts the hover look and the poll; later moves only update the
      // pressed look.
      if (!hover_) {
        hover_ = true;
        SetTimer(hwnd(), kHoverTimer, 100, nullptr);
        InvalidateRect(hwnd(), nullptr, FALSE);
      }
      if (captured_) {
        RECT rc;
        GetClientRect(hwnd(), &rc);
        // Signed casts are needed because, under capture, the pointer can be left of or above the
        // button, which gives negative coordinates.
        POINT pt{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        bool inside = PtInRect(&rc, pt) != 0;
        // Dragging out while held drops the pressed look and coming back restores it. Since
        // WM_LBUTTONUP clicks only when pressed_ is set, a release outside is no click.
        if (inside != pressed_) {
          pressed_ = inside;
          InvalidateRect(hwnd(), nullptr, FALSE);
        }
      }
      return 0;
    }
    case WM_TIMER:
      if (wparam == kHoverTimer) {
        POINT pt;
        GetCursorPos(&pt);
        RECT rc;
        GetWindowRect(hwnd(), &rc);
        // Both points are in screen coordinates. Hover is kept while captured, so a held press
        // dragged away still counts as hovered until release.
        if (!PtInRect(&rc, pt) && !captured_) {
          hover_ = false;
          KillTimer(hwnd(), kHoverTimer);
          InvalidateRect(hwnd(), nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // BN_PUSHED goes out on every down, including the second press of a double click, and before
      // focus and capture change.
      PressBegan();
      SetFocus(hwnd());
      SetCapture(hwnd());
      captured_ = pressed_ = true;
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      if (!captured_) return 0;
      // Read before ReleaseCapture, because the WM_CAPTURECHANGED it causes clears pressed_.
      const bool click = pressed_;
      ReleaseCapture();  // WM_CAPTURECHANGED clears the pressed look
      if (click) Click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      captured_ = pressed_ = false;
      if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE: {
      // Enter presses the focused button itself instead of going to the window's default.
      const MSG* m = reinterpret_cast<const MSG*>(lparam);
      LRESULT code = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      // Only Enter is claimed; other keys stay with the dialog manager. DLGC_UNDEFPUSHBUTTON marks
      // the button as not the default.
      if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN: {
      const bool repeat = (lparam & (1L << 30)) != 0;  // the key was already down
      // Enter clicks on every down, repeats included, but sends BN_PUSHED only on the first.
      // Holding it through three repeats gives one BN_PUSHED and four clicks. Space only shows the
      // press; its click comes on key-up.
      if (wparam == VK_RETURN) {
        if (!repeat) PressBegan();
        Click();
      } else if (wparam == VK_SPACE && !pressed_) {
        if (!repeat) PressBegan();
        pressed_ = true;
        InvalidateRect(hwnd(), nullptr, FALSE);
      }
      return 0;
    }
    case WM_KEYUP:
      // A Space release during a mouse press is ignored, because the mouse owns pressed_ then.
      if (wparam == VK_SPACE && pressed_ && !captured_) {
        pressed_ = false;
        InvalidateRect(hwnd(), nullptr, FALSE);
        Click();
      }
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      return 0;  // no mnemonics, no beep
    case BM_CLICK:
      // BM_CLICK counts as a fresh press: BN_PUSHED, then the click, with no pressed look in
      // between.
      PressBegan();
      Click();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Losing focus ends a Space press without a click. A mouse press keeps going under capture.
      if (msg == WM_KILLFOCUS && !captured_) pressed_ = false;
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_ENABLE: {
      // The key-coloured corners show the parent: repaint what lies under the button too.
      RECT rc;
      GetWindowRect(hwnd(), &rc);
      MapWindowPoints(nullptr, GetParent(hwnd()), reinterpret_cast<POINT*>(&rc), 2);
      InvalidateRect(GetParent(hwnd()), &rc, TRUE);
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    }
    case WM_DESTROY:
      // break, not return, so the base handler still sees WM_DESTROY after the timer is gone.
      KillTimer(hwnd(), kHoverTimer);
      break;
  }
  return SkinWindow::Handle(msg, wparam, lparam);
}

}  // namespace orvane
