#pragma once
// Base of every skinned window and control: owns its HWND through a C++ object whose
// virtual Handle() receives the messages. The object outlives its window; the window is
// destroyed with the object at the latest.
#include <windows.h>

namespace orvane {

// Sent by a skinned control to its parent to have the parent's background drawn into the
// control's device context (wParam: HDC, lParam: the control's HWND). Returns 1 when drawn.
constexpr UINT WM_SKIN_BACKDROP = WM_APP + 1;

class SkinWindow {
 public:
  SkinWindow() = default;
  virtual ~SkinWindow();
  SkinWindow(const SkinWindow&) = delete;
  SkinWindow& operator=(const SkinWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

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
};

// Dots per inch of the screen and the layout's scale against 96.
int ScreenDpi();
inline int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

// A font of `points` at the screen's dots per inch, as height = -(points x dpi / 72).
HFONT MakeFont(const wchar_t* face, int points, int weight, bool underline = false);

}  // namespace orvane
