/*
 * Builds the texts and layout of the repair windows from a repair's outcome and the per-section
 * counters. The closing text groups the failed problems by reason. The summary picks the rows a
 * scan kind shows, stacks them from the top at a fixed pitch, works out how much taller the window
 * must grow, and totals the counters over every section.
 */
#include "ui/logic/repair_summary.h"

#include <algorithm>

#include "base/text.h"
#include "ui/logic/scan_progress.h"

namespace orvane {

const wchar_t kRepairSuccessText[] = L"All the issues have been repaired successfully. Click OK to proceed.";

std::wstring RepairClosingText(const RepairOutcome& outcome, bool stopped) {
  const std::size_t failed = outcome.not_repaired.size();
  if (failed == 0) return stopped ? L"" : kRepairSuccessText;

  struct Reason {
    const std::wstring* why;
    const std::wstring* example;
    std::size_t count;
  };
  // Reasons keep the order in which their first problem appears. Each one points at that problem's
  // reason and display text inside outcome, which stays unchanged while the text is built; a
  // repeated reason only raises its count.
  std::vector<Reason> reasons;
  for (const NotRepaired& n : outcome.not_repaired) {
    auto same = std::find_if(reasons.begin(), reasons.end(), [&](const Reason& r) { return *r.why == n.why; });
    if (same != reasons.end()) ++same->count;
    else reasons.push_back({&n.why, &n.display, 1});
  }

  std::wstring text = stopped ? L"The repair was stopped. " : L"";
  text += Decimal(static_cast<std::int64_t>(failed)) + L" of the " + Decimal(outcome.handled) +
          (outcome.handled == 1 ? L" problem" : L" problems") +
          L" handled could not be repaired. They were kept with the unresolved problems for a later repair.\r\n";
  std::size_t listed = 0, rest = 0;
  for (const Reason& r : reasons) {
    // Only the first kClosingReasons distinct reasons get a line of their own: with seven reasons,
    // the last two are summed into the closing "more for other reasons" line.
    if (listed == kClosingReasons) {
      rest += r.count;
      continue;
    }
    ++listed;
    text += L"\r\n- " + (r.why->empty() ? std::wstring(L"no reason was given") : *r.why) + L" (" +
            Decimal(static_cast<std::int64_t>(r.count)) + L", e.g. " + ScanItemText(*r.example) + L")";
  }
  if (rest) text += L"\r\n- " + Decimal(static_cast<std::int64_t>(rest)) + L" more for other reasons";
  return text;
}

std::wstring RepairSummaryNote(const RepairOutcome& outcome) {
  const auto failed = static_cast<std::int64_t>(outcome.not_repaired.size());
  // After a stop, the unreached problems count as chosen and as kept: handled 40, unreached 60,
  // repaired 38 and two failed gives "Repair stopped: 38 of 100 repaired, 62 kept."
  if (outcome.stopped)
    return L"Repair stopped: " + Decimal(outcome.repaired) + L" of " +
           Decimal(static_cast<std::int64_t>(outcome.handled) + outcome.unreached) + L" repaired, " +
           Decimal(failed + outcome.unreached) + L" kept.";
  if (failed == 0) return L"";
  return Decimal(failed) + (failed == 1 ? L" problem could not be repaired and was kept."
                                        : L" problems could not be repaired and were kept.");
}

namespace {

constexpr int kFirstRowY = 102;
constexpr int kRowPitch = 22;
constexpr int kTotalsY = 390;

// Registry names have 120 pixels, junk names 160 with the ignored count moved right.
SummaryRow RowAt(const SectionCounters& counters, int section, int y, int height) {
  bool junk = IsJunkSection(section);
  SummaryRow row;
  row.section = section;
  row.name = SectionReportName(section);
  row.found = counters.FoundText(section);
  row.repaired = counters.RepairedText(section);
  row.ignored = counters.IgnoredText(section);
  row.name_place = {50, y, junk ? 160 : 120, height};
  row.found_place = {270, y, 40, height};
  row.repaired_place = {350, y, 40, height};
  row.ignored_place = {junk ? 430 : 420, y, 40, height};
  return row;
}

bool HasAny(const SectionCounter& c) { return c.Found.load() || c.Repaired.load() || c.Ignored.load(); }

}  // namespace

std::wstring SpokenSummaryRow(const SummaryRow& row) {
  return row.name + L": Errors " + row.found + L", Cleaned " + row.repaired + L", Ignored " + row.ignored;
}

RepairSummary SummaryFor(ScanKind kind, const SectionCounters& counters) {
  std::vector<int> sections;
  for (int s = 0; s < kSectionCount; ++s) {
    if (!KindCovers(kind, s)) continue;
    // For Both, sections whose found, repaired and ignored counters are all zero are left out; any
    // other kind shows every section it covers, zeros included.
    if (kind == ScanKind::Both && !HasAny(counters[s])) continue;
    sections.push_back(s);
  }
  const int fit = (kTotalsY - kFirstRowY) / kRowPitch;  // 13 rows of the full pitch
  RepairSummary summary;
  // Squeezed rows would cut their names and numbers: the window grows instead (all 22 rows
  // still fit a screen 768 pixels high).
  if (static_cast<int>(sections.size()) > fit) summary.grow = (static_cast<int>(sections.size()) - fit) * kRowPitch;
  // The totals add up all kSectionCount sections whatever the kind, so they can include sections
  // that have no row.
  std::int64_t found = 0, repaired = 0, ignored = 0;
  for (int s = 0; s < kSectionCount; ++s) {
    found += counters[s].Found.load();
    repaired += counters[s].Repaired.load();
    ignored += counters[s].Ignored.load();
  }
  summary.total_found = Decimal(found);
  summary.total_repaired = Decimal(repaired);
  summary.total_ignored = Decimal(ignored);
  for (std::size_t i = 0; i < sections.size(); ++i)
    summary.rows.push_back(RowAt(counters, sections[i], kFirstRowY + kRowPitch * static_cast<int>(i), kRowPitch - 1));
  return summary;
}

}  // namespace orvane
