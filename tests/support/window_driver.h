#pragma once
// Driving windows from a test as a user would: the thread's messages run through the dialog
// manager, clicks and keys are sent as window messages, and message boxes are recorded
// instead of shown (a modal box would stop the test).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/windows/user_prompts.h"

namespace orvane_test {

class RecordingPrompts : public orvane::UserPrompts {
 public:
  int Show(HWND, const std::wstring& text, const std::wstring& caption, UINT flags) override {
    shown.push_back(text);
    captions.push_back(caption);
    icons.push_back(flags & MB_ICONMASK);
    return (flags & MB_TYPEMASK) == MB_YESNO ? answer : IDOK;
  }
  std::vector<std::wstring> shown;
  std::vector<std::wstring> captions;  // one for each text shown
  std::vector<UINT> icons;
  int answer = IDNO;  // to a Yes/No question
};

// Runs the thread's messages (keys through the dialog manager of `dialog`, as the program's
// own loop does) until `done` holds or `ms` have passed.
inline bool PumpUntil(HWND dialog, const std::function<bool()>& done, int ms = 60000) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      if (dialog && IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (static_cast<int>(GetTickCount() - start) > ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

inline void Pump(HWND dialog, int ms) { PumpUntil(dialog, [] { return false; }, ms); }

inline std::wstring TextOf(HWND h) {
  wchar_t buffer[512] = {};
  GetWindowTextW(h, buffer, 512);
  return buffer;
}

inline void Click(HWND control, int x = 4, int y = 4) {
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A key as the window's loop receives it: offered to the dialog manager first.
inline void Key(HWND dialog, WPARAM key) {
  for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = message;
    msg.wParam = key;
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

}  // namespace orvane_test
