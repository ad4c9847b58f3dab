/*
 * Spreads a windowed repair's pauses over one run: Begin fixes each pause's length, and each later
 * pause sleeps it in short steps that a stop request cuts off.
 */
#include "repair/repair_pacing.h"

namespace orvane {

void WindowRepairPacing::Begin(std::int64_t problems) {
  // One pause per problem plus the one at the end: 19 problems give 20 pauses of 10000 / 20 = 500
  // ms each.
  std::int64_t pauses = (problems > 0 ? problems : 0) + 1;
  std::int64_t each = kRunBudgetMs / pauses;
  pause_ms_.store(static_cast<std::uint32_t>(each < kPauseMs ? each : kPauseMs));
  interrupted_.store(false);
}

void WindowRepairPacing::PauseOnce() {
  for (std::uint32_t left = pause_ms_.load(); left > 0 && !interrupted_.load();) {
    const std::uint32_t step = left < kPauseStepMs ? left : kPauseStepMs;
    clock_->Sleep(step);
    left -= step;
  }
}

void WindowRepairPacing::AfterProblem() { PauseOnce(); }

void WindowRepairPacing::AtEnd() { PauseOnce(); }

}  // namespace orvane
