#include "update/auto_find_new_version.h"

#include <chrono>

#include "update/update_messages.h"

namespace orvane {

CAutoFindNewVersion::CAutoFindNewVersion(const Ports& ports, UpdateServer server, std::wstring current_version)
    : CurrentVersion(std::move(current_version)), ports_(ports), server_(std::move(server)) {}

CAutoFindNewVersion::~CAutoFindNewVersion() { Stop(); }

void CAutoFindNewVersion::Start() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { Run(); });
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
  Wait();
}

void CAutoFindNewVersion::Wait() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void CAutoFindNewVersion::Run() {
  while (Running.load()) {
    if (CheckRequested.load()) {
      result_ = ports_.http ? CheckForNewVersion(*ports_.http, server_, CurrentVersion) : VersionCheck{};
      // A check stopped meanwhile reports nothing.
      if (result_.result != CheckResult::NoAnswer && ports_.sink && CheckRequested.load())
        ports_.sink->Post(result_.result == CheckResult::UpdateAvailable ? WM_UPDATE_AVAILABLE : WM_NO_UPDATE, 0, 0);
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
