/*
 * Each function builds ScanResults from the engine's scan list and counters and hands it, with the
 * file and registry ports, to the repair functions. Every path that moves or clears problems then
 * calls NotifyCountChanged; loading does not.
 */
#include "engine/unresolved_problems.h"

#include "engine/engine.h"

namespace orvane {
namespace {

// ProblemCountChanged may be empty, for example when no window is attached, so it is called only
// when set.
void NotifyCountChanged(CPelluraEngine& engine) {
  // The main window's RefreshProblemCount is attached here.
  if (engine.ProblemCountChanged) engine.ProblemCountChanged();
}

ScanResults ResultsOf(CPelluraEngine& engine) { return ScanResults{engine.ScanList(), engine.Counters()}; }

// Problems for which `stays` returns true remain in the scan list. The count changed is announced
// even when nothing moved.
std::int32_t Move(CPelluraEngine& engine, const std::function<bool(std::size_t)>& stays) {
  std::int32_t moved =
      MoveProblemsToUnresolved(ResultsOf(engine), *engine.ports().files, *engine.ports().registry, stays);
  NotifyCountChanged(engine);
  return moved;
}

}  // namespace

std::int32_t IgnoreUnselectedProblems(CPelluraEngine& engine, const std::vector<bool>& selection) {
  // For example, with selection {true, false} and three problems, problem 0 stays, and problems 1
  // and 2 go to the file.
  return Move(engine, [&selection](std::size_t i) { return i < selection.size() && selection[i]; });
}

std::int32_t IgnoreAllProblems(CPelluraEngine& engine) {
  // `stays` is always false, so every problem moves.
  return Move(engine, [](std::size_t) { return false; });
}

void ClearIgnoredProblems(CPelluraEngine& engine) {
  ClearUnresolvedProblems(*engine.ports().files, *engine.ports().registry);
  NotifyCountChanged(engine);
}

LoadedProblems LoadIgnoredProblems(CPelluraEngine& engine) {
  return LoadUnresolvedProblems(ResultsOf(engine), *engine.ports().files);
}

}  // namespace orvane
