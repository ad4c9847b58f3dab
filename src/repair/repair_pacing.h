#pragma once
// How a repair is paced. A repair shown in the windows pauses after each problem and once at
// the end so that the user can follow it, but its pauses add up to at most ten seconds
// however many problems it handles; tests, benchmarks and the console tool run without pauses.
#include <atomic>
#include <cstdint>

#include "platform/clock_port.h"

namespace orvane {

class RepairPacing {
 public:
  virtual ~RepairPacing() = default;
  // Called once before the first problem with the number of problems the run will handle.
  virtual void Begin(std::int64_t problems) {}
  virtual void AfterProblem() = 0;
  virtual void AtEnd() = 0;
  // A stop request: a pause under way ends soon, and later ones of the run are skipped.
  // Any thread may call it.
  virtual void Interrupt() {}
};

class NoRepairPacing : public RepairPacing {
 public:
  void AfterProblem() override {}
  void AtEnd() override {}
};

class WindowRepairPacing : public RepairPacing {
 public:
  static constexpr std::uint32_t kPauseMs = 1000;        // after a problem and at the end
  static constexpr std::uint32_t kRunBudgetMs = 10000;   // all pauses of one run together

  explicit WindowRepairPacing(ClockPort& clock) : clock_(&clock) {}
  // The pauses are spread evenly: min(1000, 10000 / (problems + 1)) ms each.
  void Begin(std::int64_t problems) override;
  void AfterProblem() override;
  void AtEnd() override;
  void Interrupt() override { interrupted_.store(true); }
  std::uint32_t PauseMs() const { return pause_ms_.load(); }
  // A pause is slept in steps of this length, so that Abort waits at most one of them.
  static constexpr std::uint32_t kPauseStepMs = 50;

 private:
  void PauseOnce();

  ClockPort* clock_;
  std::atomic<std::uint32_t> pause_ms_{kPauseMs};
  std::atomic<bool> interrupted_{false};
};

}  // namespace orvane
