#pragma once
// The windows' observer of every worker: posts each report to the main window as the message
// WorkerMessageObserver names for it. Reports may come from any thread.
#include <windows.h>

#include <atomic>

#include "ui/logic/worker_message_observer.h"

namespace orvane {

class WindowObserver final : public WorkerMessageObserver {
 public:
  explicit WindowObserver(HWND window = nullptr) : window_(window) {}
  // The window the reports go to; reports before it is set are lost, as posts to no window.
  void SetWindow(HWND window) { window_.store(window); }

 private:
  PostResult Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) override;
  bool PostText(std::uint32_t message, const std::wstring& text) override;
  std::uint64_t NowMs() override { return GetTickCount64(); }
  void Pause(std::uint32_t ms) override { Sleep(ms); }

  std::atomic<HWND> window_;
};

}  // namespace orvane
