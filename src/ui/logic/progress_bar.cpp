#include "ui/logic/progress_bar.h"

#include <algorithm>
#include <cstdint>

namespace orvane {

BarState BarFor(std::int64_t done, std::int64_t total) {
  if (total <= 0) return {1, 0};
  done = std::clamp<std::int64_t>(done, 0, total);
  if (total <= kBarUnits) return {static_cast<std::int32_t>(total), static_cast<std::int32_t>(done)};
  // Rounded down, so the bar is full only when every step is done.
  if (total <= INT64_MAX / kBarUnits) return {kBarUnits, static_cast<std::int32_t>(done * kBarUnits / total)};
  auto units = static_cast<std::int32_t>(static_cast<double>(done) / static_cast<double>(total) * kBarUnits);
  return {kBarUnits, done == total ? kBarUnits : std::min(units, kBarUnits - 1)};
}

}  // namespace orvane
