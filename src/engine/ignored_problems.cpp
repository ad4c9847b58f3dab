#include "engine/ignored_problems.h"

#include "core/settings.h"

namespace orvane {

std::int32_t IgnoredProblems::IgnoreUnselectedProblems(const std::vector<bool>& selection) {
  return Move([&selection](std::size_t i) { return i < selection.size() && selection[i]; });
}

std::int32_t IgnoredProblems::IgnoreAllProblems() {
  return Move([](std::size_t) { return false; });
}

void IgnoredProblems::Clear() {
  ClearIgnoredProblemsFile(results_, *ports_.files, *ports_.registry);
  NotifyCountChanged();
}

LoadedProblems IgnoredProblems::Load() { return ReadIgnoredProblemsFile(results_, *ports_.files); }

std::int32_t IgnoredProblems::Move(const std::function<bool(std::size_t)>& stays) {
  const std::int32_t moved = MoveProblemsToIgnored(results_, *ports_.files, *ports_.registry, stays);
  NotifyCountChanged();
  return moved;
}

void IgnoredProblems::NotifyCountChanged() {
  if (count_changed_) count_changed_();
}

std::wstring IgnoredProblems::CountText() const { return GetSetting(*ports_.registry, kSettingIgnoredErrorsCount); }

}  // namespace orvane
