/*
 * Puts the icon in the notification area and shows its pop-up menu. BuildTrayMenu turns the flat
 * kTrayMenu table into a menu bar holding one pop-up, and Create keeps that bar in menu_. Before
 * TrackMenu shows the pop-up at the cursor, PrepareMenu marks the startup choice. Remove deletes
 * the icon only when Create added it.
 */
#include "ui/windows/tray_icon.h"

#include <shellapi.h>

#include "ui/logic/main_window_layout.h"

namespace orvane {
namespace {

struct TrayItem {
  // A sub-menu entry takes the `children` entries that follow it, and the outer loop skips those
  // entries.
  int id;  // 0: separator; -1: sub-menu of the next `children` items
  const wchar_t* text;
  int children;
};

// The tray pop-up in its order; sub-menus list their items right after them.
constexpr TrayItem kTrayMenu[] = {
    {main_ids::kTrayOpen, L"Open Orvane", 0},
    {main_ids::kTrayScan, L"Scan PC now", 0},
    {0, nullptr, 0},
    {main_ids::kTrayCheckUpdates, L"Check updates", 0},
    {main_ids::kTraySendLog, L"Send Log Report", 0},
    {main_ids::kTrayCustomSolution, L"Custom Solution", 0},
    {-1, L"Languages", 1},
    {main_ids::kTrayEnglish, L"English", 0},
    {-1, L"Launch at Windows Startup", 2},
    {main_ids::kTrayStartYes, L"Yes", 0},
    {main_ids::kTrayStartNo, L"No", 0},
    {0, nullptr, 0},
    {main_ids::kTrayExit, L"Exit", 0},
};

HMENU BuildTrayMenu() {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  // The number of entries in the table, 13 here.
  const int n = static_cast<int>(sizeof kTrayMenu / sizeof kTrayMenu[0]);
  for (int i = 0; i < n; ++i) {
    const TrayItem& item = kTrayMenu[i];
    if (item.id == 0) {
      AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    } else if (item.id == -1) {
      HMENU sub = CreatePopupMenu();
      // For "Launch at Windows Startup", children is 2, so c = 1 and c = 2 take Yes and No from
      // the two entries after it.
      for (int c = 1; c <= item.children; ++c) AppendMenuW(sub, MF_STRING, kTrayMenu[i + c].id, kTrayMenu[i + c].text);
      AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), item.text);
      // Skips the children so they are not added a second time to the main pop-up.
      i += item.children;
    } else {
      AppendMenuW(popup, MF_STRING, item.id, item.text);
    }
  }
  CheckMenuItem(popup, main_ids::kTrayEnglish, MF_BYCOMMAND | MF_CHECKED);
  // Wrapped in a bar so that PrepareMenu can reach the pop-up with GetSubMenu(menu_, 0).
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"Tray");
  return bar;
}

}  // namespace

void CTrayIcon::Create(HWND owner, HICON icon, bool show_icon) {
  owner_ = owner;
  if (show_icon) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = owner;
    nid.uID = kTrayIconId;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = WM_TRAY_NOTIFY;
    nid.hIcon = icon;
    lstrcpynW(nid.szTip, kMainWindowTitle, ARRAYSIZE(nid.szTip));
    // Records whether the shell accepted the icon, so Remove deletes only an icon that was added.
    shown_ = Shell_NotifyIconW(NIM_ADD, &nid) != FALSE;
  }
  // The menu is built even without an icon, so PrepareMenu always finds it.
  menu_.reset(BuildTrayMenu());
}

void CTrayIcon::Remove() {
  if (!shown_) return;
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = owner_;
  nid.uID = kTrayIconId;
  Shell_NotifyIconW(NIM_DELETE, &nid);
  shown_ = false;
}

HMENU CTrayIcon::PrepareMenu(bool start_with_windows) {
  HMENU popup = GetSubMenu(menu_.get(), 0);
  CheckMenuItem(popup, main_ids::kTrayStartYes, MF_BYCOMMAND | (start_with_windows ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(popup, main_ids::kTrayStartNo, MF_BYCOMMAND | (start_with_windows ? MF_UNCHECKED : MF_CHECKED));
  return popup;
}

void CTrayIcon::TrackMenu(bool start_with_windows) {
  POINT pt;
  GetCursorPos(&pt);
  // The menu belongs to owner_, so owner_ comes to the foreground before the menu opens.
  SetForegroundWindow(owner_);
  // Without TPM_RETURNCMD, the chosen item reaches owner_ as WM_COMMAND with its id, and
  // TrackPopupMenu's own return value is not needed.
  TrackPopupMenu(PrepareMenu(start_with_windows), TPM_RIGHTBUTTON, pt.x, pt.y, 0, owner_, nullptr);
  PostMessageW(owner_, WM_NULL, 0, 0);  // lets the menu close when the user clicks elsewhere
}

}  // namespace orvane
