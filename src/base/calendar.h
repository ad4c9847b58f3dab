#pragma once
// Calendar dates and times, and the conversion from seconds since 1970 that needs no system.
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

}  // namespace orvane
