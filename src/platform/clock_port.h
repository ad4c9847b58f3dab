#pragma once
#include <cstdint>

#include "base/calendar.h"

namespace orvane {

class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual std::int64_t SecondsSinceEpoch() = 0;
  virtual LocalDate Today() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // Milliseconds that only go forward, whatever the time of day is set to (for delays); clocks
  // that have none count whole seconds.
  virtual std::uint64_t Milliseconds() { return static_cast<std::uint64_t>(SecondsSinceEpoch()) * 1000u; }
  // A moment in the local time zone; clocks that know no time zone give UTC.
  virtual LocalDateTime ToLocal(std::int64_t seconds) { return UtcDateTime(seconds); }
};

}  // namespace orvane
