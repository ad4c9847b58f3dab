#include "ui/windows/window_observer.h"

#include <oleauto.h>

#include "platform/win32/scoped_win.h"

namespace orvane {

void WindowObserver::Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) {
  PostMessageW(window_.load(), message, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
}

bool WindowObserver::PostText(std::uint32_t message, const std::wstring& text) {
  // The text's owner rule (posted_text.h): allocated here as a BSTR, freed by the receiver.
  ScopedBstr copy(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
  if (!copy) return false;
  if (PostMessageW(window_.load(), message, reinterpret_cast<WPARAM>(copy.get()), 0)) copy.release();
  return true;
}

}  // namespace orvane
