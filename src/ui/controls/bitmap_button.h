#pragma once
// The image push button: four pictures (normal, pressed, hover, disabled) with pixels of a key
// colour left out, and a caption the program draws over them. Tab stop; Enter and Space press
// it; the focused button shows a focus frame. Besides BN_CLICKED for each press it tells its
// parent with BN_PUSHED when a new press begins (the mouse button or a key goes down; a key's
// auto-repeat is no new press), for windows that must tell a deliberate press from a held key
// or a double click.
#include <windows.h>

#include <string>

#include "ui/controls/skin_art.h"
#include "ui/controls/skin_window.h"

namespace orvane {

class CBitmapButtonEx : public SkinWindow {
 public:
  bool Create(HWND parent, int id, RECT place, const std::wstring& caption);
  // Replaces the pictures; false when the normal one is missing.
  bool SetBitmaps(COLORREF key, skin::ButtonImages images);
  void SetFont(const wchar_t* face, int points, int weight, UINT format);
  void SetTextColor(COLORREF colour);
  // A new caption on the same picture (the window text follows, for readers of it).
  void SetCaption(const std::wstring& caption);
  // Where the caption goes, in client coordinates; the whole button unless set.
  void SetTextBox(RECT box) { text_box_ = box; has_text_box_ = true; }
  bool hover() const { return hover_; }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  bool AccessibleFactsOf(long child, AccessibleFacts& out) const override;

 private:
  void Paint(HDC dc);
  void Click();
  void PressBegan();

  COLORREF text_colour_ = RGB(0, 0, 0);
  skin::ButtonImages images_;
  COLORREF key_ = RGB(255, 0, 0);
  std::wstring caption_;
  ScopedFont font_, hover_font_;
  UINT format_ = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
  RECT text_box_{};
  bool has_text_box_ = false;
  bool hover_ = false;
  bool pressed_ = false;   // mouse captured and inside, or Space held
  bool captured_ = false;
};

}  // namespace orvane
