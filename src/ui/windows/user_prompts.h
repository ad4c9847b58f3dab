#pragma once
// How windows put a message to the user: message boxes in the program, a recorder in tests
// (a modal box would stop a test that drives the window).
#include <windows.h>

#include <string>

namespace orvane {

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // Returns the button pressed (IDOK, IDYES, IDNO).
  virtual int Show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) = 0;
};

class MessageBoxPrompts : public UserPrompts {
 public:
  int Show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) override {
    return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
  }
};

}  // namespace orvane
