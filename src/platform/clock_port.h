#pragma once
#include <cstdint>

namespace orvane {

struct LocalDate {
  int year = 1970;   // four digits
  int month = 1;     // 1..12
  int day = 1;       // 1..31
};

class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual std::int64_t SecondsSinceEpoch() = 0;
  virtual LocalDate Today() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

}  // namespace orvane
