#pragma once
// Where workers report: the Win32 adapter posts to the main window; tests record.
#include <cstdint>
#include <string>

namespace orvane {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) = 0;
  // Posts a text in wParam; the receiver owns it (on Windows a BSTR freed with SysFreeString).
  // Returns false when the text could not be allocated.
  virtual bool PostText(std::uint32_t message, const std::wstring& text) = 0;
  // Something the user may want to know that is no problem record, such as a browser database
  // skipped because the browser holds it locked. Windows ignore it; the console tool prints it.
  virtual void Notice(const std::wstring& text) {}
};

}  // namespace orvane
