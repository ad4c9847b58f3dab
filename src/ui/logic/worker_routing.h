#pragma once
// Where the main window sends each message a worker posts: the window that shows that work,
// or the main window itself. Messages whose target window is not open are dropped; those
// carrying a text must then free it.
#include <cstdint>

namespace orvane {

enum class WorkerTarget : std::uint8_t {
  ScanProgress,
  RepairProgress,
  Restore,
  Download,
  MainWindow,  // update results: handled by the main window itself
  Nobody,      // not a worker message, or one that is never acted on
};

struct WorkerRoute {
  std::uint32_t message;
  WorkerTarget target;
  bool carries_text;  // wParam is a text the receiver frees
};

// The route of a message; {message, Nobody, false} for messages not in the table.
WorkerRoute RouteOf(std::uint32_t message);

// The update messages, posted by the update check and download.
constexpr std::uint32_t WM_UPDATE_AVAILABLE = 0x8000 + 283;  // 33051
constexpr std::uint32_t WM_NO_UPDATE = 0x8000 + 284;         // 33052
constexpr std::uint32_t WM_UPDATE_INSTALLED = 0x8000 + 285;  // 33053
constexpr std::uint32_t WM_UPDATE_FAILED = 0x8000 + 286;     // 33054
constexpr std::uint32_t WM_DOWNLOAD_BEGIN = 0x8000 + 287;    // 33055
constexpr std::uint32_t WM_DOWNLOAD_DONE = 0x8000 + 288;     // 33056
constexpr std::uint32_t WM_DOWNLOAD_PROGRESS = 0x8000 + 289; // 33057

}  // namespace orvane
