#pragma once
// What a progress bar shows for `done` of `total` steps. A scan or a repair can count far
// more steps than the 16-bit range of the plain range message holds (a repair of 100,000
// problems wrapped to 34,464), so a long count is mapped onto kBarUnits units: the bar is a
// few hundred pixels wide and cannot show a finer step anyway. Either range message then
// carries it unchanged.
#include <cstdint>

namespace orvane {

constexpr std::int32_t kBarUnits = 10000;

struct BarState {
  std::int32_t upper = 0;     // range 0 to upper
  std::int32_t position = 0;  // 0 to upper
  bool operator==(const BarState& o) const { return upper == o.upper && position == o.position; }
};

// done is clamped to 0..total. Up to kBarUnits steps are shown one unit each; nothing to do
// (total 0 or less) is an empty bar of one unit.
BarState BarFor(std::int64_t done, std::int64_t total);

}  // namespace orvane
