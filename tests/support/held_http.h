#pragma once
// HTTP that holds every request until released, to catch an update thread while it runs.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/http_port.h"

namespace orvane_test {

class HeldHttp : public orvane::HttpPort {
 public:
  // `path`: hold only requests for this path; empty: every request.
  explicit HeldHttp(orvane::HttpPort& inner, std::wstring path = L"") : inner_(inner), path_(std::move(path)) {}
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  // True once a request waits here (false after ten seconds without one).
  bool WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return waiting_ > 0; });
  }
  bool IsHeld() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_ > 0;
  }
  bool IsConnected() override { return inner_.IsConnected(); }
  orvane::HttpReply Send(const orvane::HttpRequest& request, const orvane::HttpBodyReader& read,
                         const std::function<void(const orvane::HttpReply&)>& on_reply) override {
    if (path_.empty() || request.path == path_) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++waiting_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !held_; });
      --waiting_;
    }
    return inner_.Send(request, read, on_reply);
  }

 private:
  orvane::HttpPort& inner_;
  std::wstring path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = true;
  int waiting_ = 0;
};

}  // namespace orvane_test
