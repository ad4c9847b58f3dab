#pragma once
// A clock for tests: fixed time and date; sleeps are recorded, not slept.
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/clock_port.h"

namespace orvane {

class TestClock : public ClockPort {
 public:
  std::int64_t SecondsSinceEpoch() override { return seconds; }
  LocalDate Today() override { return today; }
  void Sleep(std::uint32_t ms) override {
    std::lock_guard<std::mutex> lock(mutex_);
    sleeps_.push_back(ms);
  }
  std::vector<std::uint32_t> Sleeps() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sleeps_;
  }

  std::int64_t seconds = 1796774400;  // 2026-12-08 00:00:00 UTC
  LocalDate today{2026, 12, 8};

 private:
  std::mutex mutex_;
  std::vector<std::uint32_t> sleeps_;
};

}  // namespace orvane
