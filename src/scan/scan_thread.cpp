/*
 * Runs the selected sections on a worker thread in index order, walking each section's plan and
 * dispatching its steps to the installed checkers. Start sets Running before launching, and Stop
 * clears it and joins. Every loop checks Running, so a stop ends the scan early.
 */
#include "scan/scan_thread.h"

#include "core/registry_item.h"

namespace orvane {

CRegistryScanThread::CRegistryScanThread(const SectionFlags& flags, CErrorListEx* target,
                                         const Ports& ports, ScanObserver& observer, ScanPacing& pacing,
                                         SectionCounters& counters, const ScanCheckers& checkers)
    : Flags(flags), Context(observer, pacing, counters, *ports.files), Target(target), ports_(ports),
      counters_(counters), checkers_(checkers) {
  // Problems reach target through AddError; a null target makes AddError drop them.
  Context.Errors = target;
}

CRegistryScanThread::~CRegistryScanThread() { Wait(); }

void CRegistryScanThread::Start() {
  Context.Running.store(1);
  thread_.Launch([this] { Run(); });
}

void CRegistryScanThread::Stop() {
  Context.Running.store(0);
  Context.Finder.RequestStop();
  Wait();
}

void CRegistryScanThread::Wait() { thread_.Join(); }

bool CRegistryScanThread::StepSelected(const ScanStep& step) const {
  // A step with no browser always runs.
  return !step.browser || BrowserSelected(BrowserSelection, *step.browser);
}

void CRegistryScanThread::RunSection(int section, int ordinal) {
  const SectionPlan& plan = PlanOfSection(section);
  for (const ScanStep& step : plan.steps) {
    if (!StepSelected(step)) continue;
    switch (step.kind) {
      case StepKind::Begin:
        Context.BeginSection(RootKeyName(static_cast<std::uint32_t>(step.root)),
                             static_cast<std::uint32_t>(step.root), section, ordinal, step.keep);
        break;
      case StepKind::BeginOwn:
        Context.BeginOwnSection(section, step.ordinal == OrdinalRule::SectionNumber ? section : ordinal);
        break;
      case StepKind::EndSection:
        Context.EndSection();
        break;
      default:
        // An empty slot converts to false, and the step is skipped.
        if (const Checker& check = checkers_.Of(step.kind)) {
          check(StepCall{Context, ports_, step, section, ordinal});
        }
        break;
    }
  }
  if (plan.common_end) Context.EndSection();
}

void CRegistryScanThread::Run() {
  int ordinal = 0;
  for (int i = 0; i < kSectionCount; ++i) {
    if (!Context.IsRunning()) break;
    if (!Flags[i]) continue;
    RunSection(i, ordinal);
    // A stop during the section may have cut it short: only a section that ran to the end
    // replaces its kept problems.
    if (Context.IsRunning()) counters_[i].Covered.store(true);
    // The ordinal counts only selected sections: with sections 2 and 5 selected, section 2 gets
    // ordinal 0 and section 5 gets ordinal 1.
    ++ordinal;
  }
  // ScanCompleted is skipped after any stop. Running is cleared before ScanEnded, so IsRunning is
  // already false when the observer's ScanEnded runs.
  if (Context.IsRunning()) Context.observer().ScanCompleted();
  Context.Running.store(0);
  Context.observer().ScanEnded();
}

}  // namespace orvane
