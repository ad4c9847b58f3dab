#pragma once
// Texts that workers hand over in a posted message's wParam: the receiver takes and frees them.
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
