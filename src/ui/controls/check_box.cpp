/*
 * Implements the skinned check box as a view over CheckBoxModel. Each input message is fed to the
 * model and repaints; the model decides the look and whether a release toggles. Paint picks the
 * look's cell from the shared strip, raised by two under focus, and draws the caption beside the
 * box. A toggle, from the user or BM_CLICK, repaints, tells accessibility readers and then
 * notifies the parent. BM_SETCHECK only repaints.
 */
#include "ui/controls/check_box.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/shown_text.h"

namespace orvane {
namespace {

constexpr wchar_t kClass[] = L"OrvaneCheckBox";

}  // namespace

bool CCheckBox::Create(HWND parent, int id, RECT place, const std::wstring& caption, HBITMAP strip, int cell,
                       bool checked, bool box_on_right) {
  RegisterClassOnce(kClass, nullptr, CS_DBLCLKS);
  strip_ = strip;
  cell_ = cell;
  // Captions over 64 characters are cut. The cut text is what gets drawn, named and set as window
  // text.
  caption_ = caption.substr(0, 64);
  box_on_right_ = box_on_right;
  // WM_CREATE afterwards brings the model in line with a WS_DISABLED style.
  model_ = CheckBoxModel(checked, true);
  // Verdana 13 pixels at 96 dots per inch, scaled like the layout.
  LOGFONTW lf{};
  // A negative lfHeight selects the font by character height, not cell height.
  lf.lfHeight = -Scaled(13, ScreenDpi());
  lf.lfWeight = FW_BOLD;
  lstrcpynW(lf.lfFaceName, L"Verdana", LF_FACESIZE);
  font_.reset(CreateFontIndirectW(&lf));
  // "&" in the caption is text, never an access key for the dialog manager.
  return CreateAs(kClass, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, DoubledAmpersands(caption_).c_str(), place.left, place.top,
                  place.right - place.left, place.bottom - place.top, parent, id);
}

bool CCheckBox::AccessibleFactsOf(long child, AccessibleFacts& out) const {
  if (child != CHILDID_SELF) return false;
  out.name = AccessibleNameOr(caption_);
  out.role = ROLE_SYSTEM_CHECKBUTTON;
  out.state = WindowState(hwnd()) | (model_.checked() ? STATE_SYSTEM_CHECKED : 0);
  return true;
}

void CCheckBox::Toggled() {
  // The repaint and reader event come before the parent's notification, so the parent already sees
  // the new state.
  Changed();
  NotifyAccessible(EVENT_OBJECT_STATECHANGE);
  NotifyClicked();
}

bool CCheckBox::Inside(LPARAM lparam) const {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  POINT pt{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  return PtInRect(&rc, pt) != 0;
}

void CCheckBox::Paint(HDC target) {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  ScopedMemoryDc dc(CreateCompatibleDC(target));
  ScopedBitmap surface(CreateCompatibleBitmap(target, rc.right, rc.bottom));
  ScopedSelect surface_sel(dc.get(), surface.get());
  PaintBackdrop(dc.get());
  int look = static_cast<int>(model_.look());
  // Keyboard focus shows as the highlighted box, so a box without caption still shows it.
  if (GetFocus() == hwnd() && look <= 1) look += 2;
  const int box_x = box_on_right_ ? rc.right - cell_ : 0;
  // The box is centred vertically: a 13-pixel cell in a 21-pixel-high control starts at y = 4.
  const int box_y = (rc.bottom - cell_) / 2;
  if (strip_) {
    ScopedMemoryDc src(CreateCompatibleDC(target));
    ScopedSelect sel(src.get(), strip_);
    // The strip holds one cell_-wide cell per look, side by side. skin::kKey pixels are left out.
    TransparentBlt(dc.get(), box_x, box_y, cell_, cell_, src.get(), look * cell_, 0, cell_, cell_, skin::kKey);
  }
  if (!caption_.empty()) {
    SetBkMode(dc.get(), TRANSPARENT);
    ScopedSelect font(dc.get(), font_.get());
    RECT text = rc;
    // The caption keeps 6 pixels clear of a box on the right, or starts 5 pixels past a box on the
    // left.
    if (box_on_right_) text.right = box_x - 6;
    else text.left = cell_ + 5;
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (box_on_right_ ? DT_RIGHT : DT_LEFT);
    if (!model_.enabled()) {
      // Disabled captions are embossed: highlight one pixel down-right, then the shadow.
      RECT shifted{text.left + 1, text.top + 1, text.right + 1, text.bottom + 1};
      ::SetTextColor(dc.get(), GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawTextW(dc.get(), caption_.c_str(), -1, &shifted, format);
      ::SetTextColor(dc.get(), GetSysColor(COLOR_BTNSHADOW));
    } else {
      ::SetTextColor(dc.get(), skin::kBodyText);
    }
    DrawTextW(dc.get(), caption_.c_str(), -1, &text, format);
  }
  BitBlt(target, 0, 0, rc.right, rc.bottom, dc.get(), 0, 0, SRCCOPY);
}

LRESULT CCheckBox::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      if (GetWindowLongW(hwnd(), GWL_STYLE) & WS_DISABLED) model_.SetEnabled(false);
      return 0;
    case WM_PAINT:
      return PaintWith([this](HDC dc) { Paint(dc); });
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      // Under capture the model learns whether the pointer is still inside. Otherwise the first
      // move arms TME_LEAVE once, so WM_MOUSELEAVE later ends the pointer-over state.
      if (GetCapture() == hwnd()) {
        model_.MouseMove(Inside(lparam));
      } else if (!tracking_) {
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd(), 0};
        tracking_ = TrackMouseEvent(&t) != 0;
        model_.PointerEnter();
      }
      Changed();
      return 0;
    case WM_MOUSELEAVE:
      tracking_ = false;
      model_.PointerLeave();
      Changed();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd());
      SetCapture(hwnd());
      model_.MouseDown();
      Changed();
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != hwnd()) return 0;
      // Measured before ReleaseCapture. The model uses it to decide whether the release toggles.
      const bool inside = Inside(lparam);
      ReleaseCapture();
      const bool toggled = model_.MouseUp(inside);
      Changed();
      if (toggled) Toggled();
      return 0;
    }
    case WM_GETDLGCODE:
      // No keys are asked for, so Tab and Enter stay with the dialog manager.
      return DLGC_BUTTON;
    case WM_KEYDOWN:
      if (wparam == VK_SPACE) model_.SpaceDown();
      else model_.OtherKeyDown();
      Changed();
      return 0;
    case WM_KEYUP:
      // The toggle comes on Space release, and only when the model's SpaceUp reports one.
      if (wparam == VK_SPACE && model_.SpaceUp()) Toggled();
      return 0;
    case WM_CHAR:
      // Characters are swallowed, so a typed Space goes no further.
      return 0;
    case WM_KILLFOCUS:
      model_.FocusLost();
      Changed();
      return 0;
    case WM_SETFOCUS:
      Changed();
      return 0;
    case WM_ENABLE:
      model_.SetEnabled(wparam != 0);
      Changed();
      return 0;
    case BM_GETCHECK:
      return model_.checked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      // Any value other than BST_CHECKED unchecks, BST_INDETERMINATE included. The parent is not
      // notified.
      model_.SetCheck(wparam == BST_CHECKED);
      Changed();
      return 0;
    case BM_CLICK:
      // Disabled boxes ignore BM_CLICK. Otherwise the check flips directly in the model, skipping
      // the press looks, and is reported like a user toggle.
      if (!model_.enabled()) return 0;
      model_.SetCheck(!model_.checked());
      Toggled();
      return 0;
  }
  return SkinWindow::Handle(msg, wparam, lparam);
}

}  // namespace orvane
