#pragma once
// Texts that workers' reports carry in a posted message's wParam. One owner rule: the window
// observer (window_observer.cpp) allocates each as a BSTR and posts it; the window that
// handles the message takes it here, which frees it, and a message no window handles has its
// text taken all the same (main_window.cpp, OnWorkerMessage).
#include <windows.h>

#include <oleauto.h>

#include <string>

#include "platform/win32/scoped_win.h"

namespace orvane {

inline std::wstring TakePostedText(WPARAM wparam) {
  ScopedBstr text(reinterpret_cast<BSTR>(wparam));
  return text ? std::wstring(text.get(), SysStringLen(text.get())) : std::wstring();
}

}  // namespace orvane
