#pragma once
// Carries a support call's answer from its worker thread to the window that asked: the answer
// is kept here and the window is posted a message to take it, so the window never waits on
// the network. A post that fails leaves the answer kept: the window's busy timer takes it.
#include <windows.h>

#include <mutex>
#include <optional>

#include "engine/support.h"

namespace orvane {

// Posted to the window that asked (wParam and lParam 0) when its answer is kept.
constexpr UINT kWmSupportAnswer = WM_APP + 400;

class SupportReplyPost final : public SupportObserver {
 public:

  void SetWindow(HWND window) {
    std::lock_guard<std::mutex> lock(mutex_);
    window_ = window;
  }
  // Forgets an answer not taken (a window that opens again starts afresh).
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    sent_.reset();
    status_.reset();
  }
  std::optional<SendLogResult> TakeLogSent() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<SendLogResult> taken;
    taken.swap(sent_);
    return taken;
  }
  std::optional<StatusResult> TakeStatus() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<StatusResult> taken;
    taken.swap(status_);
    return taken;
  }

 private:
  void LogSent(const SendLogResult& result) override {
    std::lock_guard<std::mutex> lock(mutex_);
    sent_ = result;
    PostMessageW(window_, kWmSupportAnswer, 0, 0);
  }
  void StatusAnswered(const StatusResult& result) override {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = result;
    PostMessageW(window_, kWmSupportAnswer, 0, 0);
  }

  std::mutex mutex_;
  HWND window_ = nullptr;
  std::optional<SendLogResult> sent_;
  std::optional<StatusResult> status_;
};

}  // namespace orvane
