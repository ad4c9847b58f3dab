#pragma once
// How a scan is paced. Scans shown in the windows pause at every section end and every
// hundredth progress report so that the user can follow them; tests, benchmarks and the
// console tool run without pauses.
#include <atomic>
#include <cstdint>

#include "platform/clock_port.h"

namespace orvane {

class ScanPacing {
 public:
  virtual ~ScanPacing() = default;
  virtual void AtSectionEnd() = 0;
  virtual void AtProgressReport() = 0;
};

class NoPacing : public ScanPacing {
 public:
  void AtSectionEnd() override {}
  void AtProgressReport() override {}
};

// The classic linear congruential generator: state * 214013 + 2531011, result bits 16..30.
class LcgRandom {
 public:
  explicit LcgRandom(std::uint32_t seed) : state_(seed) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t state_;
};

class WindowPacing : public ScanPacing {
 public:
  explicit WindowPacing(ClockPort& clock) : clock_(&clock) {}
  // 2 s, then 0.1 to 2 s in steps of 0.1 s drawn from a generator seeded with the date.
  void AtSectionEnd() override;
  // 400 ms at every hundredth report, counted across the process.
  void AtProgressReport() override;

  static std::uint32_t SeedFor(std::int64_t seconds, const LocalDate& today);

 private:
  ClockPort* clock_;
};

}  // namespace orvane
