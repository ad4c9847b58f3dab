#include "engine/repair.h"

#include <algorithm>

#include "engine/engine.h"
#include "repair/repair_log.h"

namespace orvane {

RepairUseCase::RepairUseCase(CPelluraEngine& engine) : engine_(engine) {}

RepairUseCase::~RepairUseCase() { Stop(); }

namespace {

// The problems a selection keeps in the list: the flagged ones among the list's.
std::int32_t ChosenCount(const std::vector<bool>& selection, std::size_t problems) {
  const auto flagged = static_cast<std::ptrdiff_t>(std::min(selection.size(), problems));
  return static_cast<std::int32_t>(std::count(selection.begin(), selection.begin() + flagged, true));
}

}  // namespace

void RepairUseCase::StartSelected(const std::vector<bool>& selection, RepairObserver& observer) {
  // Writing the unchosen problems to the kept file means reading what it already holds, which
  // can be tens of thousands of lines: the repair thread does it before its first problem. The
  // windows refresh their count when the repair completes.
  Start(ChosenCount(selection, engine_.ScanList().Count()), observer,
        [this, selection] { engine_.Ignored().IgnoreUnselectedQuietly(selection); });
}

void RepairUseCase::Start(std::int32_t count, RepairObserver& observer, std::function<void()> before) {
  engine_.Scan().Stop();
  Stop();
  thread_.reset();  // waits for the old thread, which may still use the browser run
  thread_ = std::make_unique<CRepairErrorsThread>(
      engine_.ports(), observer, engine_.Counters(), engine_.RepairedEntries(), *pacing_,
      DefaultBrowserCleaners(engine_.ports(), engine_.BeginBrowserRun(), observer));
  thread_->Prelude = [this, before = std::move(before)] {
    if (before) before();
    // The run rewrites the repair log from this list: what earlier runs recorded must be in it,
    // also when no scan read the log since the program started (Last Results, then Repair).
    LoadRepairedEntries(*engine_.ports().files, engine_.RepairedEntries());
  };
  thread_->Limit = count;
  thread_->Problems = &engine_.ScanList();
  thread_->BrowserSelection = engine_.BrowserSelection();
  thread_->Start();
}

void RepairUseCase::Stop() {
  if (thread_) thread_->Stop();
}

void RepairUseCase::RequestStop() {
  if (thread_) thread_->RequestStop();
}

bool RepairUseCase::IsRunning() const { return thread_ && thread_->IsRunning(); }

void RepairUseCase::Wait() {
  if (thread_) thread_->Wait();
}

const RepairOutcome& RepairUseCase::Outcome() const {
  static const RepairOutcome kNone;
  return thread_ ? thread_->Outcome() : kNone;
}

}  // namespace orvane
