#pragma once
// Lets one thread end another's HTTP request at once, also while that request waits on a
// silent server: the adapter hangs a hook on it (closing its handles) for as long as the
// request runs, and Cancel() sets the flag and runs the hook.
#include <functional>
#include <mutex>
#include <utility>

namespace orvane {

class HttpCancel {
 public:
  void Cancel() {
    // The hook runs under the lock, so ClearHook() returns only once it has finished.
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) return;
    cancelled_ = true;
    if (hook_) hook_();
  }

  bool Cancelled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
  }

  // Returns false (and runs nothing) when the request was cancelled before it could begin.
  bool SetHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) return false;
    hook_ = std::move(hook);
    return true;
  }

  // Waits for a hook that is running: after this the adapter may free what the hook used.
  void ClearHook() {
    std::lock_guard<std::mutex> lock(mutex_);
    hook_ = nullptr;
  }

 private:
  mutable std::mutex mutex_;
  bool cancelled_ = false;
  std::function<void()> hook_;
};

}  // namespace orvane
