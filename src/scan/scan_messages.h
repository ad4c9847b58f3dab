#pragma once
// Messages a scan posts to the main window (WM_APP based).
#include <cstdint>

namespace orvane {

constexpr std::uint32_t kWmApp = 0x8000;
constexpr std::uint32_t WM_SCAN_ERROR_FOUND = kWmApp + 268;    // 33036: section, ordinal
constexpr std::uint32_t WM_SCAN_PROGRESS_TEXT = kWmApp + 269;  // 33037: text (receiver frees), 0
constexpr std::uint32_t WM_SCAN_CLEAR_TEXT = kWmApp + 270;     // 33038: never posted by the scan
constexpr std::uint32_t WM_SCAN_COMPLETE = kWmApp + 271;       // 33039
constexpr std::uint32_t WM_SCAN_SECTION_BEGIN = kWmApp + 272;  // 33040: section, ordinal
constexpr std::uint32_t WM_SCAN_SECTION_END = kWmApp + 273;    // 33041: section, ordinal

}  // namespace orvane
