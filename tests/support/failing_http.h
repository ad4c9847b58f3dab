#pragma once
// HTTP whose every request meets one failure the in-memory server cannot play: a service that
// refuses the connection while the PC is online, a time-out, or a silent service that holds
// the request until it is cancelled (or, as a guard, for ten seconds: then it times out).
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/http_port.h"

namespace orvane_test {

class FailingHttp : public orvane::HttpPort {
 public:
  enum class Mode { kRefuse, kTimeOut, kSilent };
  explicit FailingHttp(Mode mode) : mode_(mode) {}

  // True once a request waits on the silent service (false after ten seconds without one).
  bool WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return held_ > 0; });
  }
  // Whether each request so far could be cancelled by another thread.
  std::vector<bool> Cancellable() {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancellable_;
  }

  bool IsConnected() override { return true; }
  orvane::HttpReply Send(const orvane::HttpRequest& request, const orvane::HttpBodyReader&,
                         const std::function<void(const orvane::HttpReply&)>&) override {
    orvane::HttpReply reply;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancellable_.push_back(request.cancel != nullptr);
    }
    if (mode_ == Mode::kRefuse) {
      reply.error = L"the connection was refused";
      return reply;
    }
    if (mode_ == Mode::kTimeOut) {
      reply.timed_out = true;
      reply.error = L"the server did not answer in time";
      return reply;
    }
    // The cancel's hook runs under its own lock and takes ours, so ours is never held while
    // the cancel is called.
    auto woken = std::make_shared<bool>(false);
    if (request.cancel && !request.cancel->SetHook([this, woken] {
          std::lock_guard<std::mutex> lock(mutex_);
          *woken = true;
          changed_.notify_all();
        })) {
      reply.cancelled = true;
      return reply;
    }
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ++held_;
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::seconds(10), [&woken] { return *woken; });
      --held_;
    }
    if (request.cancel) request.cancel->ClearHook();
    if (*woken) reply.cancelled = true;
    else reply.timed_out = true;
    return reply;
  }

 private:
  const Mode mode_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int held_ = 0;
  std::vector<bool> cancellable_;
};

}  // namespace orvane_test
