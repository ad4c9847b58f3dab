#include "engine/ignored_problems.h"

#include "core/settings.h"

namespace orvane {

std::int32_t IgnoredProblems::IgnoreUnselectedProblems(const std::vector<bool>& selection) {
  const std::int32_t moved = IgnoreUnselectedQuietly(selection);
  NotifyCountChanged();
  return moved;
}

std::int32_t IgnoredProblems::IgnoreUnselectedQuietly(const std::vector<bool>& selection) {
  return MoveProblemsToIgnored(results_, *ports_.files, *ports_.registry,
                               [&selection](std::size_t i) { return i < selection.size() && selection[i]; });
}

std::int32_t IgnoredProblems::IgnoreAllProblems() {
  return Move([](std::size_t) { return false; });
}

bool IgnoredProblems::StartIgnoreAll(IgnoreObserver& observer) {
  if (started_) return false;
  worker_.Join();  // the last move's thread, finished
  started_ = true;
  ignoring_.store(true);
  worker_.Launch([this, &observer] {
    moved_ = MoveProblemsToIgnored(results_, *ports_.files, *ports_.registry, [](std::size_t) { return false; });
    ignoring_.store(false);
    observer.ProblemsIgnored();
  });
  return true;
}

std::int32_t IgnoredProblems::FinishIgnore() {
  if (!started_) return 0;
  worker_.Join();
  started_ = false;
  NotifyCountChanged();
  return moved_;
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
