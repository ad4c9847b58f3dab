#pragma once
// The decisions of the scan progress window: its section rows for the kind of scan, what
// each scan message changes (counters, spinner, bar, item text), and what stopping shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scan/sections.h"
#include "ui/logic/progress_bar.h"
#include "ui/logic/scan_kind.h"
#include "ui/logic/window_place.h"

namespace orvane {

// Shown on WM_SCAN_COMPLETE, before the window closes with OK.
extern const wchar_t kScanCompletedText[];    // "The scan completed successfully."
// Stop (the Stop Scan button closes with OK, the close box and Escape with Cancel): when the
// engine IsScanning, StopScan (which waits for the scan thread to end), then this message;
// when no scan runs, no message.
extern const wchar_t kScanInterruptedText[];  // "The scanning process has been interrupted by the user."

struct ProgressRow {
  int section;
  const wchar_t* label;  // the section's progress label ("MRU" for section 12)
  Place counter;         // "(0)" at first
  Place name;
};

// The rows of the kind, in section order: every section of the kind, selected or not. Rows of
// other sections stay hidden and disabled.
std::vector<ProgressRow> ScanProgressRows(ScanKind kind);
// Where the spinner stands while the section is scanned (left of its row).
Place SpinnerPlace(ScanKind kind, int section);

// The item label's text: at most 70 characters of the text, then ".." when it was longer. A
// cut never splits a surrogate pair: the pair is dropped whole.
constexpr std::size_t kItemTextLimit = 70;
std::wstring ScanItemText(std::wstring_view text);

// "(%d)".
std::wstring CounterText(std::int64_t count);

// The live state of one scan, fed with the scan messages in the order they arrive.
class ScanProgress {
 public:
  ScanProgress(ScanKind kind, const SectionFlags& flags);

  const std::vector<ProgressRow>& rows() const { return rows_; }

  void SectionBegin(int section);
  // Counts the problem; true when the section has a row, whose counter label then shows
  // CounterText(Found(section)). A section's label counts all its problems, across the
  // begin messages of its key families.
  bool ErrorFound(int section);
  // The section's count as the scan's progress state has it; a count never goes back. True
  // when the count shown changed and the section has a row.
  bool FoundSoFar(int section, std::int32_t count);
  void SectionEnd(int section);
  void Complete();

  std::int32_t Found(int section) const;
  bool spinner_shown() const { return spinner_shown_; }
  Place spinner() const { return spinner_; }
  // Two units per selected section: one when it begins, the second when it ends. A section
  // that ends more than once (one end per key family) moves the bar once. Full once complete.
  BarState Bar() const;

 private:
  std::int64_t SelectedBefore(int section) const;  // selected sections below `section`

  ScanKind kind_;
  SectionFlags flags_;
  std::vector<ProgressRow> rows_;
  std::array<std::int32_t, kSectionCount> found_{};
  bool spinner_shown_ = false;
  Place spinner_;
  std::int64_t units_done_ = 0;
  std::int64_t units_total_ = 0;
  bool complete_ = false;
};

}  // namespace orvane
