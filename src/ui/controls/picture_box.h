#pragma once
// A picture that may be animated. Frames come from a GIF file (split by ReadGif and decoded by
// the platform's picture decoder) or from pictures the program drew. The animation runs on a
// thread of its own that draws into a memory surface and only marks the control for repaint
// (InvalidateRect, which never waits for the window); destroying the control stops and joins
// the thread before the window goes.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "ui/controls/skin_window.h"

namespace orvane {

class CPictureBoxEx : public SkinWindow {
 public:
  struct Frame {
    ScopedBitmap picture;
    int left = 0, top = 0, width = 0, height = 0;
    int delay = 0;     // hundredths of a second
    int disposal = 0;  // 2: background, 3: previous picture
  };

  ~CPictureBoxEx() override;
  bool Create(HWND parent, int id, RECT place);
  // False when the file cannot be read, is cut short or holds no picture that decodes.
  bool Load(const std::wstring& path);
  // Frames drawn by the program; all of the control's size.
  bool SetFrames(std::vector<ScopedBitmap> pictures, int delay_hundredths);
  // Shows what is loaded: starts the animation for several frames, else renders the one.
  bool Draw();
  void Stop();
  void SetBackground(COLORREF colour) { background_ = colour; }
  bool Animating() const { return thread_.joinable(); }
  std::size_t FrameCount() const { return frames_.size(); }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  // A picture: its name is the one its window gives it (SetAccessibleName).
  bool AccessibleFactsOf(long child, AccessibleFacts& out) const override;

 private:
  void Animate();
  void Clear();
  bool MakeSurface();
  void DrawFrame(HDC frame_dc, const Frame& f);

  int width_ = 0, height_ = 0;
  COLORREF background_ = RGB(255, 255, 255);
  std::vector<Frame> frames_;
  std::mutex surface_lock_;  // the surface is drawn by the thread and painted by the window
  ScopedMemoryDc surface_dc_;
  ScopedBitmap surface_;
  HGDIOBJ surface_old_ = nullptr;
  std::thread thread_;
  ScopedKernelHandle stop_event_;
  std::atomic<bool> stop_{false};
};

}  // namespace orvane
