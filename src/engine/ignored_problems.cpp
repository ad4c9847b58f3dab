/*
 * Moves problems out of the engine's scan list into the ignored-problems file, reads them back,
 * and announces each change of the ignored count through the callback when one is set. Every move
 * goes through MoveQuietly with a predicate that returns true for the list positions that stay.
 * The public calls differ only in that predicate and in whether NotifyCountChanged follows.
 * StartIgnoreAll runs the quiet move on a WorkerJob, and FinishIgnore, on the calling thread,
 * collects the count and sends the notification.
 */
#include "engine/ignored_problems.h"

#include "core/settings.h"

namespace orvane {

std::int32_t IgnoredProblems::IgnoreUnselectedProblems(const std::vector<bool>& selection) {
  const std::int32_t moved = IgnoreUnselectedQuietly(selection);
  NotifyCountChanged();
  return moved;
}

std::int32_t IgnoredProblems::IgnoreUnselectedQuietly(const std::vector<bool>& selection) {
  // A position past the end of the flags is treated as false and moves. With flags {true, false}
  // over three problems, only the first stays.
  return MoveQuietly([&selection](std::size_t i) { return i < selection.size() && selection[i]; });
}

std::int32_t IgnoredProblems::IgnoreAllProblems() {
  return Move([](std::size_t) { return false; });
}

bool IgnoredProblems::StartIgnoreAll(IgnoreObserver& observer) {
  return job_.Start([this] { return MoveQuietly([](std::size_t) { return false; }); },
                    [&observer] { observer.ProblemsIgnored(); });
}

std::int32_t IgnoredProblems::FinishIgnore() {
  // With no started job there is nothing to collect, so the count is not announced.
  if (!job_.Started()) return 0;
  const std::int32_t moved = job_.Finish();
  NotifyCountChanged();
  return moved;
}

void IgnoredProblems::Clear() {
  ClearIgnoredProblemsFile(results_, *ports_.files, *ports_.registry);
  NotifyCountChanged();
}

LoadedProblems IgnoredProblems::Load() { return ReadIgnoredProblemsFile(results_, *ports_.files); }

std::int32_t IgnoredProblems::Move(const std::function<bool(std::size_t)>& stays) {
  const std::int32_t moved = MoveQuietly(stays);
  NotifyCountChanged();
  return moved;
}

std::int32_t IgnoredProblems::MoveQuietly(const std::function<bool(std::size_t)>& stays) {
  return MoveProblemsToIgnored(results_, *ports_.files, *ports_.registry, stays);
}

void IgnoredProblems::NotifyCountChanged() {
  if (count_changed_) count_changed_();
}

std::wstring IgnoredProblems::CountText() const { return GetSetting(*ports_.registry, kSettingIgnoredErrorsCount); }

}  // namespace orvane
