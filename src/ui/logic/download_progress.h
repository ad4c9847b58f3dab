#pragma once
// The download window's texts and bar: what it shows when the transfer begins and after each
// block, from the bytes received and the time since the start; and the message when the
// update failed.
#include <cstdint>
#include <string>

#include "engine/update.h"

namespace orvane {

struct DownloadTexts {
  std::wstring downloaded;  // "%d KB"
  std::wstring speed;       // "%0.1f KB per sec"; "Initializing.." within the first second
  std::wstring file_size;   // "%d KB"; left as it is by progress
  std::wstring elapsed;     // "%d mins %d secs"
  std::int32_t bar_max = 0;
  std::int32_t bar_pos = 0;
};

// WM_DOWNLOAD_BEGIN: the announced size in bytes.
DownloadTexts DownloadBeginTexts(std::uint64_t size);
// WM_DOWNLOAD_PROGRESS: bytes received so far, milliseconds since the transfer began.
// file_size and bar_max stay empty (they do not change).
DownloadTexts DownloadProgressTexts(std::uint64_t received, std::uint64_t elapsed_ms);

// WM_UPDATE_FAILED: what went wrong, below a first line that says whether trying again may
// help (a failed transfer) or not (a release refused as not authentic or not newer).
std::wstring UpdateFailedText(DownloadFailure failure);

}  // namespace orvane
