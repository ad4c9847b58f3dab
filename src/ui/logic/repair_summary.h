#pragma once
// The repair windows' decisions: the progress bar and button of the repair progress window,
// the text it closes with, and the rows and totals of the repair summary window.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/repair.h"
#include "scan/sections.h"
#include "ui/logic/progress_bar.h"
#include "ui/logic/scan_kind.h"
#include "ui/logic/window_place.h"

namespace orvane {

extern const wchar_t kRepairSuccessText[];  // "All the issues have been repaired successfully. Click OK to proceed."

// The repair progress window, fed with the repair messages.
class RepairProgress {
 public:
  void Begin(std::int64_t count) { count_ = count; handled_ = 0; }
  void Progress(std::int64_t handled) { handled_ = handled; }
  void Complete() { complete_ = true; }
  BarState Bar() const { return BarFor(handled_, count_); }
  // "Abort" while the repair runs, "Close" once it has completed.
  const wchar_t* ButtonText() const { return complete_ ? L"Close" : L"Abort"; }

 private:
  std::int64_t count_ = 0;
  std::int64_t handled_ = 0;
  bool complete_ = false;
};

// What the progress window says when the repair has ended. Success only when every problem
// it handled was repaired; otherwise how many were not and why (each reason once, with how
// many problems it stopped and one of them as an example), and that they were kept with the
// ignored problems. A run stopped by the user with nothing left unrepaired says nothing
// (empty text): the summary window shows how far it came.
std::wstring RepairClosingText(const RepairOutcome& outcome, bool stopped);
// At most this many reasons are listed; the rest are counted in one line.
constexpr std::size_t kClosingReasons = 5;

// The summary window's line under the rows: after a stop, how many of the chosen problems
// were repaired and how many were kept; else how many could not be repaired; "" when all were.
std::wstring RepairSummaryNote(const RepairOutcome& outcome);

struct SummaryRow {
  int section = 0;
  std::wstring name;  // the section's report name
  std::wstring found, repaired, ignored;
  Place name_place, found_place, repaired_place, ignored_place;
};

// What a screen reader says for a row: "Temporary Files: Errors 12, Cleaned 10, Ignored 2".
std::wstring SpokenSummaryRow(const SummaryRow& row);

struct RepairSummary {
  std::vector<SummaryRow> rows;  // the rows shown; all others are hidden and disabled
  std::wstring total_found, total_repaired, total_ignored;  // over all 22 sections
  // Pixels the window grows by, and the totals, the note and Close move down by, so that
  // rows beyond the 13 the window holds keep the full height.
  int grow = 0;
};

// The rows of the kind: the 13 registry sections, or the 9 junk and internet sections moved
// to the top. Both parts at once (a reloaded list can hold both) list the sections that have
// anything to show, in section order; more than 13 of them make the window taller.
RepairSummary SummaryFor(ScanKind kind, const SectionCounters& counters);

}  // namespace orvane
