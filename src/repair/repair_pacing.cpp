#include "repair/repair_pacing.h"

namespace orvane {

void WindowRepairPacing::Begin(std::int64_t problems) {
  std::int64_t pauses = (problems > 0 ? problems : 0) + 1;
  std::int64_t each = kRunBudgetMs / pauses;
  pause_ms_.store(static_cast<std::uint32_t>(each < kPauseMs ? each : kPauseMs));
}

void WindowRepairPacing::AfterProblem() {
  if (std::uint32_t ms = pause_ms_.load()) clock_->Sleep(ms);
}

void WindowRepairPacing::AtEnd() {
  if (std::uint32_t ms = pause_ms_.load()) clock_->Sleep(ms);
}

}  // namespace orvane
