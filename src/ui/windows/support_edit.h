#pragma once
// The plain edit fields of the support windows: a system edit control in the windows' Arial,
// with the text read back whole.
#include <windows.h>

#include <string>

#include "platform/win32/scoped_win.h"

namespace orvane {

class SupportEdit {
 public:
  // `style`: ES_MULTILINE, ES_READONLY, WS_VSCROLL ... besides the child, tab-stop and border.
  bool Create(HWND parent, int id, RECT place, DWORD style, int points, int dpi);
  void SetText(const std::wstring& text);
  std::wstring Text() const;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
  ScopedFont font_;
};

}  // namespace orvane
