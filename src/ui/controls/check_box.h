#pragma once
// The skinned check box: draws its state's cell of the check strip and, when it has one, its
// caption ("Verdana" bold, body colour); answers BM_GETCHECK, BM_SETCHECK and BM_CLICK and tells
// the parent BN_CLICKED when the user toggles it. A focused box shows its highlighted look.
#include <windows.h>

#include <string>

#include "platform/win32/scoped_win.h"
#include "ui/controls/skin_window.h"
#include "ui/logic/check_box_model.h"

namespace orvane {

class CCheckBox : public SkinWindow {
 public:
  // `strip` is shared by the caller's boxes and must outlive them.
  bool Create(HWND parent, int id, RECT place, const std::wstring& caption, HBITMAP strip, int cell, bool checked,
              bool box_on_right = false);
  CheckBoxLook look() const { return model_.look(); }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  bool AccessibleFactsOf(long child, AccessibleFacts& out) const override;

 private:
  void Paint(HDC dc);
  void Changed() { InvalidateRect(hwnd(), nullptr, FALSE); }
  // A change of the check state, which readers are told of.
  void Toggled();
  bool Inside(LPARAM lparam) const;

  CheckBoxModel model_;
  HBITMAP strip_ = nullptr;
  int cell_ = 13;
  bool box_on_right_ = false;
  bool tracking_ = false;
  std::wstring caption_;
  ScopedFont font_;
};

}  // namespace orvane
