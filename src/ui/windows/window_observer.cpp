#include "ui/windows/window_observer.h"

#include <oleauto.h>

#include "platform/win32/scoped_win.h"

namespace orvane {

PostResult WindowObserver::Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) {
  HWND window = window_.load();
  if (!window) return PostResult::NoWindow;
  if (PostMessageW(window, message, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam))) return PostResult::Posted;
  // A full queue (10,000 messages on Windows) refuses with this error; anything else (the
  // window is gone) will not change by waiting.
  return GetLastError() == ERROR_NOT_ENOUGH_QUOTA ? PostResult::QueueFull : PostResult::NoWindow;
}

bool WindowObserver::PostText(std::uint32_t message, const std::wstring& text) {
  // The text's owner rule (posted_text.h): allocated here as a BSTR, freed by the receiver.
  ScopedBstr copy(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
  if (!copy) return false;
  if (PostMessageW(window_.load(), message, reinterpret_cast<WPARAM>(copy.get()), 0)) copy.release();
  return true;
}

}  // namespace orvane
