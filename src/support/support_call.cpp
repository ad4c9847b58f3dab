/*
 * Relays the thread's reports to the asking observer until Cancel() clears it under the lock that
 * each report holds.
 */
#include "support/support_call.h"

namespace orvane {

SupportCall::~SupportCall() {
  Cancel();
  thread_.Join();
}

void SupportCall::Start() {
  // Set before the launch so that IsRunning() is already true when Start() returns; it is cleared
  // if no thread starts.
  running_.store(true);
  if (!thread_.Launch([this] {
        work_(cancel_, *this);
        running_.store(false);
      }))
    running_.store(false);
}

void SupportCall::Cancel() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = nullptr;
  }
  cancel_.Cancel();
}

void SupportCall::LogSent(const SendLogResult& result) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (observer_) observer_->LogSent(result);
}

void SupportCall::StatusAnswered(const StatusResult& result) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (observer_) observer_->StatusAnswered(result);
}

}  // namespace orvane
