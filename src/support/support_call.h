#pragma once
// One call to the support service on a thread of its own. Cancel(), from any thread, ends the
// call's HTTP request at once and returns without waiting: from then on the observer hears
// nothing, so the window that asked may close, and may ask again, while the thread winds down.
#include <atomic>
#include <functional>
#include <mutex>

#include "base/worker_thread.h"
#include "platform/http_cancel.h"
#include "support/support_observer.h"

namespace orvane {

class SupportCall final : private SupportObserver {
 public:
  // `work` runs on the thread; it makes the call with the given cancel and reports its
  // answer to the given observer, which passes it on unless the call was cancelled.
  using Work = std::function<void(HttpCancel& cancel, SupportObserver& report)>;

  SupportCall(SupportObserver& observer, Work work)
      : observer_(&observer), asked_by_(&observer), work_(std::move(work)) {}
  ~SupportCall();  // cancels and waits for the thread
  SupportCall(const SupportCall&) = delete;
  SupportCall& operator=(const SupportCall&) = delete;

  void Start();
  void Cancel();
  bool ReportsTo(const SupportObserver& observer) const { return asked_by_ == &observer; }
  bool IsRunning() const { return running_.load(); }
  void Wait() { thread_.Join(); }

 private:
  void LogSent(const SendLogResult& result) override;
  void StatusAnswered(const StatusResult& result) override;

  // Guards the observer: a report in progress finishes before Cancel() returns.
  mutable std::mutex mutex_;
  SupportObserver* observer_;
  const SupportObserver* const asked_by_;
  Work work_;
  HttpCancel cancel_;
  std::atomic<bool> running_{false};
  WorkerThread thread_;
};

}  // namespace orvane
