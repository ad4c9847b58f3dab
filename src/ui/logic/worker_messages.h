#pragma once
// The messages the window observer posts to the main window for the workers' reports
// (WM_APP based). A text travels in wParam; the window that takes it frees it.
#include <cstdint>

namespace orvane {

constexpr std::uint32_t kWmApp = 0x8000;
// The scan.
constexpr std::uint32_t WM_SCAN_ERROR_FOUND = kWmApp + 268;    // 33036: section, ordinal
constexpr std::uint32_t WM_SCAN_PROGRESS_TEXT = kWmApp + 269;  // 33037: text, 0
constexpr std::uint32_t WM_SCAN_CLEAR_TEXT = kWmApp + 270;     // 33038: never posted by the scan
constexpr std::uint32_t WM_SCAN_COMPLETE = kWmApp + 271;       // 33039
constexpr std::uint32_t WM_SCAN_SECTION_BEGIN = kWmApp + 272;  // 33040: section, ordinal
constexpr std::uint32_t WM_SCAN_SECTION_END = kWmApp + 273;    // 33041: section, ordinal
// 33042: the scan's counts or item changed; the window reads them (worker_progress.h). The
// scan posts this instead of 33036 and 33037 for each problem and item, which the window still
// takes when they come.
constexpr std::uint32_t WM_SCAN_PROGRESS = kWmApp + 274;
// The repair and the backup listing.
constexpr std::uint32_t WM_REPAIR_BEGIN = kWmApp + 275;      // 33043: Limit, 0
// 33044: problems handled so far, 0. At most one waits at a time; the window reads the
// latest count and item from the progress state (worker_progress.h).
constexpr std::uint32_t WM_REPAIR_PROGRESS = kWmApp + 276;
// 33045: text, 0. No longer posted for each problem (the item is in the progress state); the
// window still takes it when it comes.
constexpr std::uint32_t WM_REPAIR_ITEM_TEXT = kWmApp + 277;
// 33046: number of problems that could not be repaired (0 when all were), 0. Posted also
// after a stop request.
constexpr std::uint32_t WM_REPAIR_COMPLETE = kWmApp + 278;
constexpr std::uint32_t WM_BACKUP_FILE_FOUND = kWmApp + 280;  // 33048: index file path (text), 0
// The update check and the download.
constexpr std::uint32_t WM_UPDATE_CHECK_FAILED = kWmApp + 282;  // 33050: no version could be learnt
constexpr std::uint32_t WM_UPDATE_AVAILABLE = kWmApp + 283;   // 33051: the server has another version
constexpr std::uint32_t WM_NO_UPDATE = kWmApp + 284;          // 33052: same version, or no version text
constexpr std::uint32_t WM_UPDATE_INSTALLED = kWmApp + 285;   // 33053: the new program file is in place
constexpr std::uint32_t WM_UPDATE_FAILED = kWmApp + 286;      // 33054: download or replacement failed
constexpr std::uint32_t WM_DOWNLOAD_BEGIN = kWmApp + 287;     // 33055: wParam = announced size in bytes
constexpr std::uint32_t WM_DOWNLOAD_DONE = kWmApp + 288;      // 33056: the transfer ended well
constexpr std::uint32_t WM_DOWNLOAD_PROGRESS = kWmApp + 289;  // 33057: wParam = bytes received so far

}  // namespace orvane
