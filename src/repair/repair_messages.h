#pragma once
// Messages the repair and the backup listing post to the main window (WM_APP based).
#include <cstdint>

#include "scan/scan_messages.h"

namespace orvane {

constexpr std::uint32_t WM_REPAIR_BEGIN = kWmApp + 275;      // 33043: Limit, 0
constexpr std::uint32_t WM_REPAIR_PROGRESS = kWmApp + 276;   // 33044: problems handled so far, 0
constexpr std::uint32_t WM_REPAIR_ITEM_TEXT = kWmApp + 277;  // 33045: text (receiver frees), 0
// 33046: number of problems that could not be repaired (0 when all were), 0. Posted also
// after a stop request.
constexpr std::uint32_t WM_REPAIR_COMPLETE = kWmApp + 278;
constexpr std::uint32_t WM_BACKUP_FILE_FOUND = kWmApp + 280;  // 33048: index file path (receiver frees), 0

}  // namespace orvane
