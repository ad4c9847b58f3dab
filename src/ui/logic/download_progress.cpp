#include "ui/logic/download_progress.h"

#include <cwchar>

namespace orvane {
namespace {

constexpr wchar_t kInitializing[] = L"Initializing..";

// Kilobytes as the bar counts them: a 32-bit count (4 TB and more would not fit).
std::int32_t Kilobytes(std::uint64_t bytes) {
  const std::uint64_t kb = bytes >> 10;
  return kb > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(kb);
}

std::wstring Format(const wchar_t* format, double value) {
  wchar_t text[64];
  std::swprintf(text, 64, format, value);
  return text;
}

std::wstring KbText(std::int32_t kb) { return std::to_wstring(kb) + L" KB"; }

std::wstring ElapsedText(std::uint64_t seconds) {
  return std::to_wstring(seconds / 60) + L" mins " + std::to_wstring(seconds % 60) + L" secs";
}

}  // namespace

DownloadTexts DownloadBeginTexts(std::uint64_t size) {
  DownloadTexts t;
  t.bar_max = Kilobytes(size);
  t.file_size = KbText(t.bar_max);
  t.elapsed = ElapsedText(0);
  t.speed = kInitializing;
  t.downloaded = KbText(0);
  return t;
}

DownloadTexts DownloadProgressTexts(std::uint64_t received, std::uint64_t elapsed_ms) {
  DownloadTexts t;
  const std::int32_t kb = Kilobytes(received);
  const std::uint64_t seconds = (elapsed_ms + 500) / 1000;  // to the nearest second
  t.downloaded = KbText(kb);
  // Within the first half second no rate can be told yet.
  t.speed = seconds == 0 ? std::wstring(kInitializing) : Format(L"%0.1f KB per sec", double(kb) / double(seconds));
  t.elapsed = ElapsedText(seconds);
  t.bar_pos = kb;
  return t;
}

std::wstring UpdateFailedText(DownloadFailure failure) {
  // Fetching a release that failed its signature check again brings the same bytes.
  const std::wstring first =
      IsSignatureFailure(failure)
          ? L"The downloaded file failed its signature check and was discarded. Please try again later or contact support."
      : IsRefusedRelease(failure) ? L"The new version was refused; Orvane was left as it is."
                                  : L"The new version was not downloaded successfully. You need to download it again";
  const std::wstring reason = DownloadFailureText(failure);
  return reason.empty() ? first : first + L"\n\n" + reason;
}

}  // namespace orvane
