#pragma once
// What the update check and the download post to the main window.
#include <cstdint>

namespace orvane {

constexpr std::uint32_t WM_UPDATE_AVAILABLE = 0x8000 + 283;  // 33051: the server has another version
constexpr std::uint32_t WM_NO_UPDATE = 0x8000 + 284;         // 33052: same version, or no version text
constexpr std::uint32_t WM_UPDATE_INSTALLED = 0x8000 + 285;  // 33053: the new program file is in place
constexpr std::uint32_t WM_UPDATE_FAILED = 0x8000 + 286;     // 33054: download or replacement failed
constexpr std::uint32_t WM_DOWNLOAD_BEGIN = 0x8000 + 287;    // 33055: wParam = announced size in bytes
constexpr std::uint32_t WM_DOWNLOAD_DONE = 0x8000 + 288;     // 33056: the transfer ended well
constexpr std::uint32_t WM_DOWNLOAD_PROGRESS = 0x8000 + 289; // 33057: wParam = bytes received so far

}  // namespace orvane
