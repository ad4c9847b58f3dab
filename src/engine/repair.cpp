#include "engine/repair.h"

#include "engine/engine.h"
#include "repair/repair_log.h"

namespace orvane {

RepairUseCase::RepairUseCase(CPelluraEngine& engine) : engine_(engine) {}

RepairUseCase::~RepairUseCase() { Stop(); }

void RepairUseCase::StartSelected(const std::vector<bool>& selection, RepairObserver& observer) {
  engine_.Ignored().IgnoreUnselectedProblems(selection);
  Start(static_cast<std::int32_t>(engine_.ScanList().Count()), observer);
}

void RepairUseCase::Start(std::int32_t count, RepairObserver& observer) {
  engine_.Scan().Stop();
  Stop();
  thread_.reset();  // waits for the old thread, which may still use the browser run
  // The run rewrites the repair log from this list: what earlier runs recorded must be in it,
  // also when no scan read the log since the program started (Last Results, then Repair).
  LoadRepairedEntries(*engine_.ports().files, engine_.RepairedEntries());
  thread_ = std::make_unique<CRepairErrorsThread>(
      engine_.ports(), observer, engine_.Counters(), engine_.RepairedEntries(), *pacing_,
      DefaultBrowserCleaners(engine_.ports(), engine_.BeginBrowserRun(), observer));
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
