// The scan results list: rows by section, check squares, presses, and the selection the
// repair starts from, also for lists reloaded with Last results.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "engine/ignored_problems.h"
#include "repair/ignored_problems_file.h"
#include "scan/error_line.h"
#include "support/repair_fixture.h"
#include "ui/logic/results_list.h"
#include "ui/logic/scan_kind.h"

namespace orvane_test {
using namespace orvane;

namespace {
// A registry problem of the given section with only the value name set, enough to tell its rows
// and positions apart.
CError Problem(int section, const std::wstring& name) {
  CError e;
  e.ErrorType = 1;
  e.Section = section;
  e.Item.ValueName = name;
  return e;
}

// Adds the problems in the order given, which the tests rely on, since rows refer back to list
// positions.
CErrorListEx ListOf(const std::vector<std::pair<int, std::wstring>>& problems) {
  CErrorListEx list;
  for (const auto& p : problems) list.Add(Problem(p.first, p.second));
  return list;
}

// The value names of a row's problems, read from the list.
std::vector<std::wstring> Names(const ResultsList& results, const CErrorListEx& list, std::size_t row) {
  std::vector<std::wstring> names;
  CError e;
  // k runs over the row's own problems; ReadProblem maps (row, k) back to the list and fills e
  // from it.
  for (std::size_t k = 0; k < results.Row(row).count; ++k) {
    EXPECT_TRUE(results.ReadProblem(list, row, k, e));
    names.push_back(e.Item.ValueName);
  }
  return names;
}
}  // namespace

// Six problems in three sections make three rows, each titled by its section and checked, with
// every problem selected.
TEST(ResultsList, OneRowPerSectionWithItsOwnProblems) {
  CErrorListEx list = ListOf({{2, L"a"}, {2, L"b"}, {9, L"c"}, {12, L"d"}, {12, L"e"}, {12, L"f"}});
  ResultsList results;
  ASSERT_EQ(results.Fill(list), 6u);
  ASSERT_EQ(results.RowCount(), 3u);
  const struct {
    int section;
    std::vector<std::wstring> names;
    const wchar_t* title;
  } rows[] = {{2, {L"a", L"b"}, L"Sound Files"}, {9, {L"c"}, L"Uninstall Files"}, {12, {L"d", L"e", L"f"}, L"MRU Clean"}};
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(results.Row(r).section, rows[r].section);
    EXPECT_EQ(Names(results, list, r), rows[r].names);
    EXPECT_EQ(results.RowTitle(r), rows[r].title);
    EXPECT_TRUE(results.Row(r).checked());
  }
  EXPECT_EQ(results.Selection(), std::vector<bool>(6, true));
}

TEST(ResultsList, ASectionInTwoRunsIsOneRowThatReachesOnlyItsOwnProblems) {
  // As Last results reloads them: the unselected problems, then the ones a repair kept.
  CErrorListEx list = ListOf({{4, L"u1"}, {4, L"u2"}, {7, L"u3"}, {4, L"f1"}, {7, L"f2"}});
  ResultsList results;
  results.Fill(list);
  ASSERT_EQ(results.RowCount(), 2u);
  EXPECT_EQ(results.Row(0).count, 3u);
  EXPECT_EQ(Names(results, list, 0), (std::vector<std::wstring>{L"u1", L"u2", L"f1"}));
  EXPECT_EQ(Names(results, list, 1), (std::vector<std::wstring>{L"u3", L"f2"}));
  // ListIndex maps a row's k-th problem to its list position: f2, the second problem of row 1, is
  // at 4. Row 1 has only two problems, so k = 2 throws.
  EXPECT_EQ(results.ListIndex(1, 1), 4u);
  EXPECT_THROW(results.ListIndex(1, 2), std::out_of_range);

  // Unchecking row 1 clears only positions 2 and 4.
  results.ToggleRow(1);
  EXPECT_EQ(results.Selection(), (std::vector<bool>{true, true, false, true, false}));
}

// Section 3 alone gives Registry, 13 with 21 gives Junk, and 20 with 0 gives Both.
// ScanKindOfProblems reaches the same kind from the list itself.
TEST(ResultsList, KindComesFromTheProblemsListed) {
  const struct {
    std::vector<std::pair<int, std::wstring>> problems;
    ScanKind kind;
  } cases[] = {
      {{{3, L"a"}}, ScanKind::Registry},
      {{{13, L"a"}, {21, L"b"}}, ScanKind::Junk},
      {{{20, L"a"}, {0, L"b"}, {20, L"c"}}, ScanKind::Both},
  };
  for (const auto& c : cases) {
    CErrorListEx list = ListOf(c.problems);
    ResultsList results;
    results.Fill(list);
    EXPECT_EQ(results.Kind(), c.kind);
    EXPECT_EQ(ScanKindOfProblems(list), c.kind);
  }
}

TEST(ResultsList, AnEmptyListHasNoRowsAndNothingToPress) {
  CErrorListEx list;
  ResultsList results;
  EXPECT_EQ(results.Fill(list), 0u);
  EXPECT_EQ(results.RowCount(), 0u);
  EXPECT_TRUE(results.Selection().empty());
  // With no rows, every press hits nothing.
  EXPECT_EQ(results.HitTest(10, 15).hit, ResultsHit::None);
}

// Fill starts over: row 0's earlier uncheck is forgotten, and the added c joins section 3's row.
TEST(ResultsList, RefillingStartsOverWithEverythingSelected) {
  CErrorListEx list = ListOf({{1, L"a"}, {3, L"b"}});
  ResultsList results;
  results.Fill(list);
  results.ToggleRow(0);
  list.Add(Problem(3, L"c"));
  results.Fill(list);
  EXPECT_EQ(results.RowCount(), 2u);
  EXPECT_EQ(results.Row(1).count, 2u);
  EXPECT_EQ(results.Selection(), std::vector<bool>(3, true));
}

TEST(ResultsList, CheckSquareKeepsItsOwnStateAndItsProblemsFollowIt) {
  CErrorListEx list = ListOf({{5, L"a"}, {5, L"b"}, {5, L"c"}, {6, L"d"}});
  ResultsList results;
  results.Fill(list);
  // Unselecting one problem lowers the row's selected count from 3 to 2 but leaves the square
  // checked.
  results.SetSelected(0, 1, false);
  EXPECT_TRUE(results.Row(0).checked());
  EXPECT_EQ(results.Row(0).selected, 2u);
  results.ToggleRow(0);  // the square unchecks all, whatever they were
  EXPECT_FALSE(results.Row(0).checked());
  EXPECT_EQ(results.Selection(), (std::vector<bool>{false, false, false, true}));
  results.SetSelected(0, 0, true);  // one chosen by hand: the square stays unchecked
  EXPECT_FALSE(results.Row(0).checked());
  results.ToggleRow(0);
  EXPECT_TRUE(results.Row(0).checked());
  EXPECT_EQ(results.Selection(), std::vector<bool>(4, true));
  for (std::size_t k = 0; k < 3; ++k) results.SetSelected(0, k, false);
  EXPECT_TRUE(results.Row(0).checked());  // every problem unchecked one by one: the square stays
  results.SetSelected(0, 2, false);       // setting the same state twice counts once
  EXPECT_EQ(results.Row(0).selected, 0u);
  // SelectedCount adds up all rows: none in row 0, and d in row 1.
  EXPECT_EQ(results.SelectedCount(), 1u);
}

// The cases pin each area's edges. Row 0's details icon spans x 200 to 216 and y 10 to 26, and one
// pixel past it is the row. Row 1's square spans x 5 to 18 and y 45 to 58. At y 69 the press is
// still in row 1, while y 70 below the last row and y -1 hit nothing.
TEST(ResultsList, PressesOnIconsSquaresAndRows) {
  CErrorListEx list = ListOf({{0, L"a"}, {1, L"b"}});
  ResultsList results;
  results.Fill(list);
  const struct {
    int x;
    std::int64_t y;
    ResultsHit hit;
    std::size_t row;
  } cases[] = {
      {200, 10, ResultsHit::DetailsIcon, 0}, {216, 26, ResultsHit::DetailsIcon, 0},
      {217, 20, ResultsHit::Row, 0},         {208, 27, ResultsHit::Row, 0},
      {5, 45, ResultsHit::CheckSquare, 1},   {18, 58, ResultsHit::CheckSquare, 1},
      {18, 59, ResultsHit::Row, 1},          {4, 50, ResultsHit::Row, 1},
      {208, 45, ResultsHit::DetailsIcon, 1}, {100, 69, ResultsHit::Row, 1},
      {10, 70, ResultsHit::None, 0},         {10, -1, ResultsHit::None, 0},
  };
  for (const auto& c : cases) {
    ResultsPress press = results.HitTest(c.x, c.y);
    EXPECT_EQ(press.hit, c.hit) << c.x << "," << c.y;
    if (c.hit != ResultsHit::None) {
      // A row is checked only for a press that hit something.
      EXPECT_EQ(press.row, c.row) << c.x << "," << c.y;
    }
  }
}

// Levels rise every 30 problems: 0 gives 0, 1 to 30 give 1, 31 to 60 give 2, and 121 or more give
// 5. The heading puts three spaces before the count, and ResultsCountText writes plain digits.
TEST(ResultsList, SeverityByProblemCountAndTheHeadingTexts) {
  const struct {
    std::int64_t count;
    int level;
  } cases[] = {{0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}, {90, 3}, {91, 4}, {120, 4}, {121, 5}, {100000, 5}};
  for (const auto& c : cases) EXPECT_EQ(SeverityLevel(c.count), c.level) << c.count;
  EXPECT_EQ(ResultsHeading(7), L"Attention!   7 errors were found");
  EXPECT_EQ(ResultsCountText(100000), L"100000");
}

TEST(ResultsList, HundredThousandProblemsFillAndSelectByPosition) {
  CErrorListEx list;
  CError e = Problem(0, L"v");
  for (int i = 0; i < 100000; ++i) {
    // The first 60000 cycle through sections 13, 14 and 15, 20000 each; the last 40000 are all
    // section 19.
    e.Section = i < 60000 ? 13 + i % 3 : 19;
    list.Add(e);
  }
  ResultsList results;
  ASSERT_EQ(results.Fill(list), 100000u);
  ASSERT_EQ(results.RowCount(), 4u);
  EXPECT_EQ(results.Row(0).count, 20000u);
  EXPECT_EQ(results.Row(3).count, 40000u);
  // Row 2 is section 15, whose problems sit at positions 2, 5, 8 and so on, so its problem k =
  // 19999 is at 2 + 3 × 19999 = 59999.
  EXPECT_EQ(results.ListIndex(2, 19999), 59999u);
  // Unchecking row 3 clears positions 60000 onward, leaving 60000 selected.
  results.ToggleRow(3);
  std::vector<bool> selection = results.Selection();
  EXPECT_TRUE(selection[59999]);
  EXPECT_FALSE(selection[60000]);
  EXPECT_EQ(results.SelectedCount(), 60000u);
}

class ResultsSelectionTest : public RepairTest {};

TEST_F(ResultsSelectionTest, TheRepairKeepsExactlyTheCheckedProblemsOfAReloadedList) {
  // A list closed without repair, then two problems a repair could not repair added to the
  // file: Last results reloads a section in two runs.
  for (auto [section, name] : std::vector<std::pair<int, std::wstring>>{{4, L"u1"}, {4, L"u2"}, {7, L"u3"}}) {
    // Each problem added also raises its section's Found count.
    engine().Counters()[section].Found.fetch_add(1);
    engine().ScanList().Add(ValueProblem(section, name, L"C:\\gone.exe"));
  }
  // The three problems are ignored. After two more lines are appended to the file, Load brings all
  // five back to the scan list, with the appended ones last.
  engine().Ignored().IgnoreAllProblems();
  AppendIgnoredLines(files(), reg(), {ToLine(ValueProblem(4, L"f1", L"C:\\gone.exe")),
                                       ToLine(ValueProblem(7, L"f2", L"C:\\gone.exe"))});
  engine().Ignored().Load();
  ASSERT_EQ(engine().ScanList().Count(), 5u);
  EXPECT_EQ(ScanKindOfProblems(engine().ScanList()), ScanKind::Registry);

  ResultsList results;
  results.Fill(engine().ScanList());
  ASSERT_EQ(results.RowCount(), 2u);
  // Row 0 is section 4 (u1, u2, f1), so k = 2 is f1.
  results.SetSelected(0, 2, false);  // f1
  results.ToggleRow(1);              // u3 and f2
  // The three unselected problems, f1, u3 and f2, are ignored. The scan list keeps only u1 and u2,
  // and section 4 counts one ignored while section 7 counts two.
  EXPECT_EQ(engine().Ignored().IgnoreUnselectedProblems(results.Selection()), 3);

  std::vector<std::wstring> kept;
  for (std::size_t i = 0; i < engine().ScanList().Count(); ++i) kept.push_back(engine().ScanList().At(i).Item.ValueName);
  EXPECT_EQ(kept, (std::vector<std::wstring>{L"u1", L"u2"}));
  EXPECT_EQ(engine().Counters()[4].Ignored.load(), 1);
  EXPECT_EQ(engine().Counters()[7].Ignored.load(), 2);
}

}  // namespace orvane_test
