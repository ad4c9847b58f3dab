#pragma once
// Base of every skinned window and control: owns its HWND through a C++ object whose
// virtual Handle() receives the messages. The object outlives its window; the window is
// destroyed with the object at the latest.
#include <windows.h>

#include <string>

#include "ui/controls/accessible_object.h"

namespace orvane {

// Sent by a skinned control to its parent to have the parent's background drawn into the
// control's device context (wParam: HDC, lParam: the control's HWND). Returns 1 when drawn.
constexpr UINT WM_SKIN_BACKDROP = WM_APP + 1;

class SkinWindow : protected AccessibleSource {
 public:
  SkinWindow() = default;
  virtual ~SkinWindow();
  SkinWindow(const SkinWindow&) = delete;
  SkinWindow& operator=(const SkinWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  // The name assistive technology reads for a control whose text does not say what it is
  // (a check box whose caption is a label beside it, a picture, a list).
  void SetAccessibleName(std::wstring name) { accessible_name_ = std::move(name); }

 protected:
  // Registers the class once per process; every skinned class shares the same procedure.
  static void RegisterClassOnce(const wchar_t* class_name, HCURSOR cursor, UINT style = 0);
  bool CreateAs(const wchar_t* class_name, DWORD ex_style, DWORD style, const wchar_t* text, int x, int y, int w,
                int h, HWND parent, int id);
  virtual LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam);
  LRESULT Default(UINT msg, WPARAM wparam, LPARAM lparam) { return DefWindowProcW(hwnd_, msg, wparam, lparam); }

  // Asks the parent for the background under this control; white when it has none.
  void PaintBackdrop(HDC dc);
  // Tells the parent of a click, as a push button does.
  void NotifyClicked();
  // A control describes itself to assistive technology by overriding AccessibleFactsOf
  // (AccessibleSource); until it does, the system's standard answer stands.
  bool AccessibleFactsOf(long, AccessibleFacts&) const override { return false; }
  const std::wstring& accessible_name() const { return accessible_name_; }
  // The name given, else `text`.
  std::wstring AccessibleNameOr(const std::wstring& text) const {
    return accessible_name_.empty() ? text : accessible_name_;
  }
  // Tells readers that child `child` (0: the control) changed; `event` an EVENT_OBJECT_* value.
  void NotifyAccessible(DWORD event, long child = CHILDID_SELF) const {
    if (hwnd_) NotifyWinEvent(event, hwnd_, OBJID_CLIENT, child);
  }
  // Answers WM_PAINT: `paint` draws into the window's DC between BeginPaint and EndPaint.
  template <typename Paint>
  LRESULT PaintWith(Paint paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    paint(dc);
    EndPaint(hwnd_, &ps);
    return 0;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  HWND hwnd_ = nullptr;
  std::wstring accessible_name_;
  AccessibleObject accessible_;
};

// Dots per inch of the screen and the layout's scale against 96.
int ScreenDpi();
inline int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

// A font of `points` at the screen's dots per inch, as height = -(points x dpi / 72).
HFONT MakeFont(const wchar_t* face, int points, int weight, bool underline = false);

}  // namespace orvane
