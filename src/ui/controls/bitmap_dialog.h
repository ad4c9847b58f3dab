#pragma once
// The image-backed window every window of the program is built on: the background picture is
// painted at the top left, skinned children draw their part of it behind themselves (so texts
// look transparent), and a press on the bare surface drags the window.
#include <windows.h>

#include "platform/win32/scoped_win.h"
#include "ui/controls/skin_window.h"

namespace orvane {

class CBitmapDialog : public SkinWindow {
 public:
  // Takes the picture over; false when there is none.
  bool SetBitmap(ScopedBitmap image);
  void SetDragBySurface(bool on) { drag_ = on; }
  bool HasBitmap() const { return static_cast<bool>(image_); }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  // Copies the part of the background under `area` (client coordinates) to dc at (0, 0).
  void DrawBackground(HDC dc, const RECT& area);

 private:
  ScopedBitmap image_;
  bool drag_ = true;
};

}  // namespace orvane
