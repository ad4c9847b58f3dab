/*
 * Support requests are answered either on the caller's thread or through SupportCall objects kept
 * in calls_ under calls_mutex_. The Start methods copy what the work needs into a closure and pass
 * it to Start. Start cancels the observer's earlier calls, lets finished calls go and launches the
 * new one. Cancel, IsCalling and Wait match calls by observer, and the destructor cancels all
 * calls before their threads are joined.
 */
#include "engine/support.h"

#include <algorithm>

namespace orvane {

// The list is swapped out under the lock, so cancelling and joining the calls happen without
// holding calls_mutex_.
SupportUseCase::~SupportUseCase() {
  std::vector<std::unique_ptr<SupportCall>> calls;
  {
    std::lock_guard<std::mutex> lock(calls_mutex_);
    calls.swap(calls_);
  }
  // Every call is cancelled before any is destroyed, so no thread is left waiting on the network
  // while another is being joined.
  for (auto& call : calls) call->Cancel();
  calls.clear();  // each waits for its thread
}

SystemLog SupportUseCase::BuildLog() const { return BuildSystemLog(ports_); }

SendLogResult SupportUseCase::SendLog(const std::wstring& email, const std::wstring& description,
                                      const std::wstring& marked_up_log) {
  return SendComputerLog(ports_, email, description, marked_up_log, SupportProductVersion(product_version_));
}

void SupportUseCase::StartSendLog(const std::wstring& email, const std::wstring& description,
                                  const std::wstring& marked_up_log, SupportObserver& observer) {
  // The ports and the version string are copied into the closure, so the worker reads no member of
  // this object.
  const Ports ports = ports_;
  const std::wstring version = SupportProductVersion(product_version_);
  Start(observer, [ports, email, description, marked_up_log, version](HttpCancel& cancel, SupportObserver& report) {
    report.LogSent(SendComputerLog(ports, email, description, marked_up_log, version, &cancel));
  });
}

StatusResult SupportUseCase::QuerySolution() { return QueryStatus(ports_); }

void SupportUseCase::StartQuerySolution(SupportObserver& observer) {
  const Ports ports = ports_;
  Start(observer, [ports](HttpCancel& cancel, SupportObserver& report) {
    report.StatusAnswered(QueryStatus(ports, &cancel));
  });
}

// `ended` is declared outside the locked block, so the finished calls moved into it are destroyed
// only after the lock is released.
void SupportUseCase::Start(SupportObserver& observer, SupportCall::Work work) {
  std::vector<std::unique_ptr<SupportCall>> ended;
  {
    std::lock_guard<std::mutex> lock(calls_mutex_);
    // After this loop the observer has at most one call that is not cancelled: the one about to
    // start.
    for (auto& call : calls_)
      if (call->ReportsTo(observer)) call->Cancel();
    // Calls whose threads are done are let go here, outside the lock; a cancelled call that
    // still waits on the network stays until it ends.
    auto done = std::stable_partition(calls_.begin(), calls_.end(), [](const auto& call) { return call->IsRunning(); });
    // stable_partition keeps running calls first, in their order. For example, [A running, B done,
    // C running] becomes [A, C | B], and only B moves to `ended`.
    std::move(done, calls_.end(), std::back_inserter(ended));
    calls_.erase(done, calls_.end());
    // The new call is added after the sweep, so it can never be taken for a finished one.
    calls_.push_back(std::make_unique<SupportCall>(observer, std::move(work)));
    calls_.back()->Start();
  }
}

void SupportUseCase::Cancel(const SupportObserver& observer) {
  std::lock_guard<std::mutex> lock(calls_mutex_);
  for (auto& call : calls_)
    if (call->ReportsTo(observer)) call->Cancel();
}

// A call that was cancelled but whose thread still runs still counts as calling.
bool SupportUseCase::IsCalling(const SupportObserver& observer) const {
  std::lock_guard<std::mutex> lock(calls_mutex_);
  for (const auto& call : calls_)
    if (call->ReportsTo(observer) && call->IsRunning()) return true;
  return false;
}

// Pointers are gathered under the lock, and the waiting happens outside it, so Cancel and
// IsCalling on other threads are not blocked meanwhile.
void SupportUseCase::Wait(const SupportObserver& observer) {
  std::vector<SupportCall*> waited;
  {
    std::lock_guard<std::mutex> lock(calls_mutex_);
    for (auto& call : calls_)
      if (call->ReportsTo(observer)) waited.push_back(call.get());
  }
  // Only Start and the destructor remove calls, and they run on the thread that waits here.
  for (SupportCall* call : waited) call->Wait();
}

SolutionQueue SupportUseCase::CheckSolution(const std::wstring& commands) const {
  return ParseSolutionScript(ports_, commands);
}

std::wstring SupportUseCase::RunSolution(const SolutionQueue& confirmed) { return RunCustomSolution(ports_, confirmed); }

}  // namespace orvane
