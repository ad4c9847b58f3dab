/*
 * Moves problems out of the scan list into the unresolved-problems file and loads them back.
 * KeepUnselected and KeepAll differ only in the predicate Move gets, which keeps a position when
 * it returns true. Each move or clear ends with a count notification.
 */
#include "engine/kept_problems.h"

#include "core/settings.h"

namespace orvane {

std::int32_t KeptProblems::KeepUnselected(const std::vector<bool>& selection) {
  // Positions beyond the flags count as unselected and move.
  return Move([&selection](std::size_t i) { return i < selection.size() && selection[i]; });
}

std::int32_t KeptProblems::KeepAll() {
  return Move([](std::size_t) { return false; });
}

void KeptProblems::Clear() {
  ClearUnresolvedProblems(*ports_.files, *ports_.registry);
  NotifyCountChanged();
}

LoadedProblems KeptProblems::Load() { return LoadUnresolvedProblems(results_, *ports_.files); }

std::int32_t KeptProblems::Move(const std::function<bool(std::size_t)>& stays) {
  const std::int32_t moved = MoveProblemsToUnresolved(results_, *ports_.files, *ports_.registry, stays);
  NotifyCountChanged();
  return moved;
}

void KeptProblems::NotifyCountChanged() {
  if (count_changed_) count_changed_();
}

std::wstring KeptProblems::CountText() const { return GetSetting(*ports_.registry, kSettingIgnoredErrorsCount); }

}  // namespace orvane
