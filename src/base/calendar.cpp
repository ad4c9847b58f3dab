/*
 * Turns seconds since 1970-01-01 UTC into calendar fields using integer arithmetic alone, rounding
 * negative times down toward the past.
 */
#include "base/calendar.h"

namespace orvane {

// Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar).
LocalDateTime UtcDateTime(std::int64_t seconds) {
  // Floor division, so -1 second gives days -1 and rest 86399, which is 23:59:59 on the day
  // before.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  std::int64_t rest = seconds - days * 86400;
  LocalDateTime t;
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  // Counts from 0000-03-01 in 400-year eras of 146097 days; 0 seconds gives doe 135080, doy 306,
  // mp 10, and so 1970-01-01.
  std::int64_t z = days + 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  return t;
}

}  // namespace orvane
