#pragma once
#include "platform/clock_port.h"
#include "platform/message_sink.h"
#include "platform/system_port.h"

namespace orvane {

class Win32System : public SystemPort {
 public:
  std::wstring UserName() override;
  OsVersion Version() override;
  bool IsElevated() override;
  bool IsNetworkDrive(wchar_t letter) override;
};

class Win32Clock : public ClockPort {
 public:
  std::int64_t SecondsSinceEpoch() override;
  LocalDate Today() override;
  void Sleep(std::uint32_t milliseconds) override;
  std::uint64_t Milliseconds() override;
  LocalDateTime ToLocal(std::int64_t seconds) override;
};

// Posts to a window; texts travel as BSTRs that the receiver frees with SysFreeString.
class Win32WindowSink : public MessageSink {
 public:
  explicit Win32WindowSink(void* hwnd = nullptr) : hwnd_(hwnd) {}
  void SetWindow(void* hwnd) { hwnd_ = hwnd; }
  void Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) override;
  bool PostText(std::uint32_t message, const std::wstring& text) override;

 private:
  void* hwnd_;
};

}  // namespace orvane
