/*
 * Paints the picture-backed window. Erases draw the background picture, or the button-face colour
 * when there is none, and WM_SKIN_BACKDROP gives a child the slice lying under it. A left press on
 * the window itself turns into a caption drag.
 */
#include "ui/controls/bitmap_dialog.h"

namespace orvane {

bool CBitmapDialog::SetBitmap(ScopedBitmap image) {
  if (!image) return false;
  image_ = std::move(image);
  if (hwnd()) InvalidateRect(hwnd(), nullptr, TRUE);
  return true;
}

void CBitmapDialog::DrawBackground(HDC dc, const RECT& area) {
  if (!image_) {
    RECT r{0, 0, area.right - area.left, area.bottom - area.top};
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  ScopedMemoryDc src(CreateCompatibleDC(dc));
  ScopedSelect sel(src.get(), image_.get());
  // The source offset is area's top left. A child at (20, 30) thus receives the picture from (20,
  // 30) onward at its own origin.
  BitBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, src.get(), area.left, area.top, SRCCOPY);
}

LRESULT CBitmapDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT rc;
      GetClientRect(hwnd(), &rc);
      DrawBackground(reinterpret_cast<HDC>(wparam), rc);
      return 1;
    }
    case WM_SKIN_BACKDROP: {
      HWND child = reinterpret_cast<HWND>(lparam);
      RECT rc;
      GetWindowRect(child, &rc);
      // Turns the child's screen rectangle into this window's client coordinates.
      MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&rc), 2);
      DrawBackground(reinterpret_cast<HDC>(wparam), rc);
      return 1;
    }
    case WM_LBUTTONDOWN:
      if (drag_) {
        // The platform's own caption drag: the window follows the pointer until release.
        ReleaseCapture();
        SendMessageW(hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return 0;
      }
      break;
  }
  return SkinWindow::Handle(msg, wparam, lparam);
}

}  // namespace orvane
