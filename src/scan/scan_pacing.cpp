/*
 * Pauses scans shown in the windows at each section end and at every hundredth progress report.
 */
#include "scan/scan_pacing.h"

namespace orvane {
namespace {
std::atomic<int> g_progress_reports{0};
}

std::uint32_t WindowPacing::SeedFor(std::int64_t seconds, const LocalDate& today) {
  std::uint32_t low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds) & 0xFFFFFFFFu);
  return low + static_cast<std::uint32_t>(today.year - 1900) +
         static_cast<std::uint32_t>(today.month - 1) + static_cast<std::uint32_t>(today.day) + 1901u;
}

void WindowPacing::AtSectionEnd() {
  clock_->Sleep(2000);
  LcgRandom random(SeedFor(clock_->SecondsSinceEpoch(), clock_->Today()));
  // Next() returns 0 to 32767, so % 20 + 1 gives 1 to 20, and the second sleep lasts 100 to 2000
  // ms.
  clock_->Sleep(static_cast<std::uint32_t>(random.Next() % 20 + 1) * 100);
}

void WindowPacing::AtProgressReport() {
  if (g_progress_reports.fetch_add(1) + 1 >= 100) {
    // The count is process-wide and shared by every WindowPacing.
    g_progress_reports.store(0);
    clock_->Sleep(400);
  }
}

}  // namespace orvane
