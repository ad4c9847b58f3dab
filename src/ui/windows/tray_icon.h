#pragma once
// The program's icon in the notification area and its pop-up menu. The icon's mouse messages
// arrive at the owner window as WM_TRAY_NOTIFY; the menu's commands as WM_COMMAND.
#include <windows.h>

#include "platform/win32/scoped_win.h"

namespace orvane {

constexpr UINT WM_TRAY_NOTIFY = WM_USER + 56;  // 1080
constexpr UINT kTrayIconId = 227;

class CTrayIcon {
 public:
  CTrayIcon() = default;
  CTrayIcon(const CTrayIcon&) = delete;
  CTrayIcon& operator=(const CTrayIcon&) = delete;
  ~CTrayIcon() { Remove(); }

  // Builds the menu; with `show_icon`, also puts the icon in the notification area.
  void Create(HWND owner, HICON icon, bool show_icon);
  // Takes the icon away (the owner window is going); the menu stays until destruction.
  void Remove();
  bool Shown() const { return shown_; }

  // The pop-up with "Launch at Windows Startup" answered by `start_with_windows`.
  HMENU PrepareMenu(bool start_with_windows);
  // Shows the pop-up at the pointer, for WM_TRAY_NOTIFY's right-button release.
  void TrackMenu(bool start_with_windows);

 private:
  HWND owner_ = nullptr;
  ScopedMenu menu_;
  bool shown_ = false;
};

}  // namespace orvane
