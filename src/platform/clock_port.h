#pragma once
#include <cstdint>

namespace orvane {

struct LocalDate {
  int year = 1970;   // four digits
  int month = 1;     // 1..12
  int day = 1;       // 1..31
};

struct LocalDateTime {
  int year = 1970;
  int month = 1;     // 1..12
  int day = 1;       // 1..31
  int weekday = 4;   // 0 Sunday .. 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The calendar fields of a time given in seconds since 1970-01-01 UTC, in UTC.
LocalDateTime UtcDateTime(std::int64_t seconds);

class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual std::int64_t SecondsSinceEpoch() = 0;
  virtual LocalDate Today() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // A moment in the local time zone; clocks that know no time zone give UTC.
  virtual LocalDateTime ToLocal(std::int64_t seconds) { return UtcDateTime(seconds); }
};

}  // namespace orvane
