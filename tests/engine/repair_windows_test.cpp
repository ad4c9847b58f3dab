// The repair progress window's bar, button and closing text, and the repair summary's rows.
#include <gtest/gtest.h>

#include "ui/logic/repair_summary.h"

namespace orvane_test {
using namespace orvane;

namespace {
// The arguments come as reason then display text, but NotRepaired takes the display text first and
// the reason second. The section defaults to 9 and the last field is left empty, so each test only
// sets what its closing text depends on.
NotRepaired Failed(const std::wstring& why, const std::wstring& display, int section = 9) {
  return NotRepaired{display, why, section, L""};
}
}  // namespace

// The bar's range is capped at 10000 and the position is scaled to match. For example, 100000
// problems with 50000 handled gives {10000, 5000}. A count of 0 gives a range of 1, so the range
// is never zero. Counts up to 10000, such as 7 and 3, pass through unchanged.
TEST(RepairProgress, BarFollowsTheHandledProblemsAndTheButtonTheEnd) {
  const struct {
    std::int64_t count, handled;
    BarState bar;
  } cases[] = {
      {0, 0, {1, 0}},
      {7, 3, {7, 3}},
      {65535, 65535, {10000, 10000}},
      {100000, 50000, {10000, 5000}},  // a 16-bit upper bound would have been 34464
      {100000, 100000, {10000, 10000}},
  };
  // Each case uses a fresh RepairProgress. The button reads Abort until Complete is called, and
  // Close after it, whatever the counts were.
  for (const auto& c : cases) {
    RepairProgress p;
    p.Begin(c.count);
    p.Progress(c.handled);
    EXPECT_EQ(p.Bar(), c.bar) << c.count;
    EXPECT_EQ(std::wstring(p.ButtonText()), L"Abort");
    p.Complete();
    EXPECT_EQ(std::wstring(p.ButtonText()), L"Close");
  }
}

// Success text needs every handled problem to be repaired and no stop. When stopped, the closing
// text is empty. An outcome with nothing handled (0 of 0) still counts as success.
TEST(RepairClosingText, SuccessOnlyWhenEveryHandledProblemWasRepaired) {
  RepairOutcome all;
  all.handled = all.repaired = 4;
  EXPECT_EQ(RepairClosingText(all, false), L"All the issues have been repaired successfully. Click OK to proceed.");
  EXPECT_EQ(RepairClosingText(all, true), L"");  // stopped: the summary says how far it came
  RepairOutcome none;
  EXPECT_EQ(RepairClosingText(none, false), kRepairSuccessText);
}

// Failures are grouped by reason in the order each reason is first seen. Each line gives how many
// failures share that reason and the display text of the first one as an example. The failed count
// is the size of not_repaired (3), set against handled (10).
TEST(RepairClosingText, SaysHowManyFailedAndWhyEachReasonOnce) {
  RepairOutcome o;
  o.handled = 10;
  o.repaired = 7;
  o.not_repaired = {Failed(L"the file cannot be deleted: it is in use by another program", L"C:\\R&D\\a.tmp"),
                    Failed(L"the key cannot be deleted: access is denied", L"HKEY_LOCAL_MACHINE\\Software\\X"),
                    Failed(L"the file cannot be deleted: it is in use by another program", L"C:\\b.tmp")};
  EXPECT_EQ(RepairClosingText(o, false),
            L"3 of the 10 problems handled could not be repaired. They were kept with the unresolved problems "
            L"for a later repair.\r\n"
            L"\r\n- the file cannot be deleted: it is in use by another program (2, e.g. C:\\R&D\\a.tmp)"
            L"\r\n- the key cannot be deleted: access is denied (1, e.g. HKEY_LOCAL_MACHINE\\Software\\X)");
  std::wstring stopped = RepairClosingText(o, true);
  // A stop only changes the opening sentence; the counts that follow are the same.
  EXPECT_EQ(stopped.rfind(L"The repair was stopped. 3 of the 10 problems", 0), 0u) << stopped;
}

// The failed count comes from the list (9 entries), not from handled minus repaired, and handled =
// 1 makes the word singular. An empty reason reads "no reason was given". The 80-character example
// is cut to 70 characters plus "..". Only the first five reasons get a line: the empty one and
// reasons 0 to 3. The remaining entries (4, 5, 6, 6) are counted together as "4 more".
TEST(RepairClosingText, ManyReasonsAreCountedAfterTheFirstFiveAndLongExamplesCut) {
  RepairOutcome o;
  o.handled = 1;
  o.not_repaired.push_back(Failed(L"", std::wstring(80, L'x')));
  for (int i = 0; i < 7; ++i) o.not_repaired.push_back(Failed(L"reason " + std::to_wstring(i), L"p"));
  o.not_repaired.push_back(Failed(L"reason 6", L"p"));
  std::wstring text = RepairClosingText(o, false);
  EXPECT_NE(text.find(L"9 of the 1 problem handled"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"- no reason was given (1, e.g. " + std::wstring(70, L'x') + L"..)"), std::wstring::npos);
  EXPECT_NE(text.find(L"- reason 3 (1"), std::wstring::npos);
  EXPECT_EQ(text.find(L"- reason 4"), std::wstring::npos);
  EXPECT_NE(text.find(L"\r\n- 4 more for other reasons"), std::wstring::npos) << text;  // 4, 5 and 6 twice
}

// If the repair was not stopped, the note counts only the failed entries, with singular or plural
// wording, and is empty when none failed. If it was stopped, the total is handled + unreached and
// the kept count is unreached + failed. For example, 10 + 5 = 15 in total, 8 repaired, and 5 + 2 =
// 7 kept.
TEST(RepairSummaryNote, SaysAStopWithHowManyWereRepairedAndKept) {
  struct Case {
    const char* name;
    bool stopped;
    std::int32_t handled, repaired, unreached;
    std::size_t failed;
    const wchar_t* note;
  };
  const Case cases[] = {
      {"all repaired", false, 5, 5, 0, 0, L""},
      {"one failed", false, 5, 4, 0, 1, L"1 problem could not be repaired and was kept."},
      {"three failed", false, 5, 2, 0, 3, L"3 problems could not be repaired and were kept."},
      {"stopped", true, 120, 120, 29880, 0, L"Repair stopped: 120 of 30000 repaired, 29880 kept."},
      {"stopped with failures", true, 10, 8, 5, 2, L"Repair stopped: 8 of 15 repaired, 7 kept."},
      {"stopped at once", true, 0, 0, 3, 0, L"Repair stopped: 0 of 3 repaired, 3 kept."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RepairOutcome o;
    o.stopped = c.stopped;
    o.handled = c.handled;
    o.repaired = c.repaired;
    o.unreached = c.unreached;
    // All the copies are identical; only how many there are matters to the note.
    o.not_repaired.resize(c.failed, NotRepaired{L"C:\\x", L"locked", 15, L""});
    EXPECT_EQ(RepairSummaryNote(o), c.note);
  }
}

// A registry summary has 13 rows starting at section 0, and a junk summary has 9 rows starting at
// section 13. Rows are 22 px apart from y = 102, so the last registry row is at 102 + 12·22 = 366
// and the last junk row at 102 + 8·22 = 278. The name width and the Ignored column's x differ by
// kind.
TEST(RepairSummary, RowsOfEachKindAndTheirPlaces) {
  SectionCounters counters;
  const struct {
    ScanKind kind;
    std::size_t rows;
    int first_section, last_y;
    int name_width, ignored_x;
    const wchar_t *first_name, *last_name;
  } cases[] = {
      {ScanKind::Registry, 13, 0, 366, 120, 420, L"ActiveX / OLE", L"MRU Clean"},
      {ScanKind::Junk, 9, 13, 278, 160, 430, L"Windows Temporary Clean", L"Autocomplete"},
  };
  for (const auto& c : cases) {
    RepairSummary summary = SummaryFor(c.kind, counters);
    ASSERT_EQ(summary.rows.size(), c.rows);
    const SummaryRow& first = summary.rows.front();
    const SummaryRow& last = summary.rows.back();
    EXPECT_EQ(first.section, c.first_section);
    EXPECT_EQ(first.name, c.first_name);
    EXPECT_EQ(last.name, c.last_name);
    EXPECT_EQ(first.name_place, (Place{50, 102, c.name_width, 21}));
    EXPECT_EQ(first.found_place, (Place{270, 102, 40, 21}));
    EXPECT_EQ(first.repaired_place, (Place{350, 102, 40, 21}));
    EXPECT_EQ(first.ignored_place, (Place{c.ignored_x, 102, 40, 21}));
    EXPECT_EQ(last.name_place.y, c.last_y);
    for (std::size_t i = 1; i < summary.rows.size(); ++i)
      EXPECT_EQ(summary.rows[i].name_place.y - summary.rows[i - 1].name_place.y, 22);
  }
}

// The registry rows are indexed by section, so rows[4] is section 4. Counts are shown as text, and
// a section with no counts shows "0". The totals add up every section, including junk ones: found
// 5 + 7 = 12, repaired 3 + 7 = 10.
TEST(RepairSummary, CountsPerRowAndTotalsOverEverySection) {
  SectionCounters counters;
  counters[4].Found = 5;
  counters[4].Repaired = 3;
  counters[4].Ignored = 2;
  counters[15].Found = 7;  // a junk section: hidden in a registry summary, still in the totals
  counters[15].Repaired = 7;
  RepairSummary summary = SummaryFor(ScanKind::Registry, counters);
  const SummaryRow& row = summary.rows[4];
  EXPECT_EQ(row.name, L"Windows Startup");
  EXPECT_EQ(row.found, L"5");
  EXPECT_EQ(row.repaired, L"3");
  EXPECT_EQ(row.ignored, L"2");
  EXPECT_EQ(summary.rows[5].found, L"0");
  EXPECT_EQ(summary.total_found, L"12");
  EXPECT_EQ(summary.total_repaired, L"10");
  EXPECT_EQ(summary.total_ignored, L"2");
}

// In a Both summary, only sections with some count get a row, in section order. Each row keeps the
// name width and Ignored x of its own kind: section 2 uses 120, while section 18 uses 160 and 430.
// The second row sits at 102 + 22 = 124.
TEST(RepairSummary, BothPartsListTheSectionsWithCountsAndStayAboveTheTotals) {
  SectionCounters counters;
  counters[2].Ignored = 1;
  counters[18].Found = 4;
  RepairSummary two = SummaryFor(ScanKind::Both, counters);
  ASSERT_EQ(two.rows.size(), 2u);
  EXPECT_EQ(two.rows[0].section, 2);
  EXPECT_EQ(two.rows[0].name_place, (Place{50, 102, 120, 21}));
  EXPECT_EQ(two.rows[1].section, 18);
  EXPECT_EQ(two.rows[1].name_place, (Place{50, 124, 160, 21}));
  EXPECT_EQ(two.rows[1].ignored_place.x, 430);

  EXPECT_EQ(two.grow, 0);

  // Every section counted: each row keeps its full height, and the window grows by the nine
  // rows beyond thirteen so that the last stays above the totals' line.
  for (int s = 0; s < kSectionCount; ++s) counters[s].Found = 1;
  // With all 22 rows, the last is at y = 102 + 21·22 = 564 and ends at 585, which is within 390 +
  // 198 = 588.
  RepairSummary all = SummaryFor(ScanKind::Both, counters);
  ASSERT_EQ(all.rows.size(), 22u);
  EXPECT_EQ(all.grow, 9 * 22);
  const SummaryRow& last = all.rows.back();
  EXPECT_LE(last.name_place.y + last.name_place.height, 390 + all.grow);
  for (const SummaryRow& row : all.rows) EXPECT_EQ(row.name_place.height, 21) << row.name.c_str();
  for (std::size_t i = 1; i < all.rows.size(); ++i)
    EXPECT_GE(all.rows[i].name_place.y, all.rows[i - 1].name_place.y + all.rows[i - 1].name_place.height);
}

}  // namespace orvane_test
