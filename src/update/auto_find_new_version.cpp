/*
 * Runs one update check on a worker thread. Start launches Run, which waits on the condition
 * variable until RequestCheck sets CheckRequested or Stop clears Running. It then asks the server
 * once, reports the outcome to the observer and ends. Stop clears both flags under the mutex,
 * wakes the thread and cancels the HTTP request, so a check under way returns early and, finding
 * CheckRequested cleared, reports nothing.
 */
#include "update/auto_find_new_version.h"

#include <chrono>

namespace orvane {

CAutoFindNewVersion::CAutoFindNewVersion(const Ports& ports, UpdateObserver& observer, UpdateServer server,
                                         std::wstring current_version)
    : CurrentVersion(std::move(current_version)), ports_(ports), observer_(&observer), server_(std::move(server)) {}

CAutoFindNewVersion::~CAutoFindNewVersion() { Stop(); }

void CAutoFindNewVersion::Start() {
  thread_.Launch([this] { Run(); });
}

void CAutoFindNewVersion::RequestCheck() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    CheckRequested = 1;
  }
  wake_.notify_all();
}

void CAutoFindNewVersion::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Running = 0;
    CheckRequested = 0;
  }
  wake_.notify_all();
  cancel_.Cancel();
  Wait();
}

void CAutoFindNewVersion::Wait() { thread_.Join(); }

void CAutoFindNewVersion::Run() {
  while (Running.load()) {
    if (CheckRequested.load()) {
      result_ = ports_.http ? CheckForNewVersion(*ports_.http, server_, CurrentVersion, &cancel_) : VersionCheck{};
      problem_ = result_.problem;
      // A check stopped meanwhile reports nothing.
      if (result_.result == CheckResult::UpdateAvailable && CheckRequested.load()) observer_->UpdateAvailable();
      if (result_.result == CheckResult::NoUpdate && CheckRequested.load()) observer_->NoUpdate();
      if (result_.result == CheckResult::CheckFailed && CheckRequested.load()) observer_->CheckFailed();
      // The thread serves one check only: after the report it clears both flags and leaves the
      // loop, so a later RequestCheck wakes nothing.
      Running = 0;
      CheckRequested = 0;
      break;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(kPollMilliseconds),
                   [this] { return CheckRequested.load() || !Running.load(); });
  }
}

}  // namespace orvane
