/*
 * Base for the custom controls: it registers window classes whose procedure finds the C++ object
 * through GWLP_USERDATA, which is set at WM_NCCREATE from the create parameter. Subclasses
 * override Handle and pass on to SkinWindow::Handle, which answers accessibility queries and then
 * falls back to Default. Both the destructor and WM_NCDESTROY break the link between window and
 * object. Also provides the screen DPI and fonts sized for it.
 */
#include "ui/controls/skin_window.h"

#include <cwchar>

namespace orvane {

SkinWindow::~SkinWindow() {
  if (hwnd_) {
    HWND h = hwnd_;
    // The link is cleared before DestroyWindow, so messages sent during destruction go to
    // DefWindowProc, not to this object.
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    DestroyWindow(h);
  }
}

void SkinWindow::RegisterClassOnce(const wchar_t* class_name, HCURSOR cursor, UINT style) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // A class already registered keeps its first cursor and style.
  if (GetClassInfoExW(GetModuleHandleW(nullptr), class_name, &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = class_name;
  RegisterClassExW(&wc);
}

bool SkinWindow::CreateAs(const wchar_t* class_name, DWORD ex_style, DWORD style, const wchar_t* text, int x, int y,
                          int w, int h, HWND parent, int id) {
  // A child window passes its id through the menu argument.
  HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
  return CreateWindowExW(ex_style, class_name, text, style, x, y, w, h, parent, menu, GetModuleHandleW(nullptr),
                         this) != nullptr;
}

LRESULT SkinWindow::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_GETOBJECT) {
    AccessibleFacts facts;
    if (AccessibleFactsOf(CHILDID_SELF, facts)) {
      // A zero answer falls through to Default.
      if (const LRESULT answer = accessible_.Answer(hwnd_, *this, wparam, lparam)) return answer;
    }
  }
  return Default(msg, wparam, lparam);
}

LRESULT CALLBACK SkinWindow::Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<SkinWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCCREATE) {
    self = static_cast<SkinWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Messages that arrive before WM_NCCREATE have no object yet.
  if (!self) return DefWindowProcW(hwnd, msg, wparam, lparam);
  LRESULT result = self->Handle(msg, wparam, lparam);
  if (msg == WM_NCDESTROY) {
    self->accessible_.Detach();  // a reader holding it is told the control is gone
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

void SkinWindow::PaintBackdrop(HDC dc) {
  HWND parent = GetParent(hwnd_);
  // A nonzero reply means the parent painted the backdrop itself; otherwise the control is filled
  // white.
  if (parent && SendMessageW(parent, WM_SKIN_BACKDROP, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd_)))
    return;
  RECT rc;
  GetClientRect(hwnd_, &rc);
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void SkinWindow::NotifyClicked() {
  SendMessageW(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), BN_CLICKED),
               reinterpret_cast<LPARAM>(hwnd_));
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

HFONT MakeFont(const wchar_t* face, int points, int weight, bool underline) {
  LOGFONTW lf{};
  // A negative height asks for character height; 10 points at 96 dpi gives -MulDiv(10, 96, 72) =
  // -13.
  lf.lfHeight = -MulDiv(points, ScreenDpi(), 72);
  lf.lfWeight = weight;
  lf.lfUnderline = underline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  // Face names are at most 31 characters.
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

}  // namespace orvane
