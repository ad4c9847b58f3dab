/*
 * Texts and colors for the section results window, and SectionWindow, which changes one results
 * row's check states directly in the ResultsList. A snapshot of the row's states taken at
 * construction is what Cancel restores; Save drops it. Presses and keys go through Toggle, so the
 * row's selected counter stays right.
 */
#include "ui/logic/section_window.h"

#include "base/text.h"
#include "ui/logic/scan_kind.h"

namespace orvane {

const wchar_t kSectionWindowHint[] = L"Manually select / deselect errors for custom Registry repair.";
const wchar_t kJunkSectionWindowHint[] = L"Manually select / deselect errors for custom Junk and Internet cleaning.";

std::wstring SectionWindowHint(int section) {
  return IsJunkSection(section) ? kJunkSectionWindowHint : kSectionWindowHint;
}

std::wstring SectionCountText(std::int64_t problems) {
  return Decimal(problems) + L" Problem(s) were found in this section.";
}

std::wstring ItemDetailText(const CError& problem) {
  auto type = static_cast<ErrorType>(problem.ErrorType);
  bool registry = type == ErrorType::RegistryValue || type == ErrorType::RegistryKey;
  // A registry value or key shows its reason; every other type shows its file path.
  return registry ? problem.Reason : problem.FilePath;
}

namespace {
// Red in the low byte, then green and blue, giving 0x00BBGGRR.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }
}  // namespace

std::uint32_t ItemBackground(std::size_t position, bool current) {
  if (current) return Rgb(219, 225, 102);
  return position % 2 ? Rgb(255, 255, 255) : Rgb(244, 246, 209);
}

SectionWindow::SectionWindow(ResultsList& results, std::size_t row) : results_(results), row_(row) {
  std::size_t n = results_.Row(row_).count;
  saved_.resize(n);
  // The snapshot has one flag per item, in row order, read before any change.
  for (std::size_t k = 0; k < n; ++k) saved_[k] = results_.IsSelected(row_, k);
}

SectionPress SectionWindow::PressAt(std::int64_t content_y) {
  if (content_y < 0) return {};
  auto item = static_cast<std::size_t>(content_y / kSectionItemHeight);
  if (item >= ItemCount()) return {};
  Toggle(item);
  SectionPress press{true, item, current_};
  // Pressing the item that is already current reports no previous item, so it is repainted once.
  if (press.previous == item) press.previous.reset();
  current_ = item;
  return press;
}

void SectionWindow::Toggle(std::size_t item) {
  if (item >= ItemCount()) return;
  results_.SetSelected(row_, item, !results_.IsSelected(row_, item));
}

void SectionWindow::SetCurrent(std::size_t item) {
  if (item < ItemCount()) current_ = item;
}

void SectionWindow::Cancel() {
  // Restoring goes through SetSelected so the row's counter follows; the row's square is left as
  // it is. Clearing the snapshot makes a second Cancel do nothing.
  for (std::size_t k = 0; k < saved_.size(); ++k) results_.SetSelected(row_, k, saved_[k]);
  saved_.clear();
}

}  // namespace orvane
