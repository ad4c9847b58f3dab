// The scan progress window's decisions: rows by scan kind, counters, spinner, bar, item text.
#include <gtest/gtest.h>

#include <string>

#include "ui/logic/scan_progress.h"

namespace orvane_test {
using namespace orvane;

namespace {
SectionFlags Flags(std::initializer_list<int> sections) {
  SectionFlags flags{};
  for (int s : sections) flags[static_cast<std::size_t>(s)] = true;
  return flags;
}
}  // namespace

TEST(ScanProgressRows, EachKindListsItsSectionsInTwoColumns) {
  const struct {
    ScanKind kind;
    int first, last;
  } cases[] = {{ScanKind::Registry, 0, 12}, {ScanKind::Junk, 13, 21}, {ScanKind::Both, 0, 21}};
  for (const auto& c : cases) {
    std::vector<ProgressRow> rows = ScanProgressRows(c.kind);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.last - c.first + 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ProgressRow& row = rows[i];
      EXPECT_EQ(row.section, c.first + static_cast<int>(i));
      EXPECT_EQ(row.name.x, row.counter.x + 25);
      EXPECT_EQ(row.counter.y, row.name.y + 2);
      EXPECT_TRUE(row.counter.x == 50 || row.counter.x == 300);
      // No two rows share a place, and every row stays above the Stop button (y 398).
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(rows[j].name.x == row.name.x && rows[j].name.y == row.name.y) << row.section;
      EXPECT_LE(row.name.y + row.name.height, 398) << row.section;
    }
  }
}

TEST(ScanProgressRows, PlacesAndLabelsOfTheFixedLayouts) {
  const struct {
    ScanKind kind;
    int section;
    Place name;
    const wchar_t* label;
  } cases[] = {
      {ScanKind::Registry, 0, {75, 180, 200, 21}, L"ActiveX / OLE"},
      {ScanKind::Registry, 6, {75, 300, 200, 21}, L"Shared Dll"},
      {ScanKind::Registry, 7, {325, 180, 200, 21}, L"Empty Registry Keys"},
      {ScanKind::Registry, 12, {325, 280, 200, 21}, L"MRU"},
      {ScanKind::Junk, 13, {75, 180, 200, 21}, L"Windows Temporary folder"},
      {ScanKind::Junk, 17, {75, 260, 200, 21}, L"Internet Cookies"},
      {ScanKind::Junk, 18, {325, 180, 200, 21}, L"Browser History"},
      {ScanKind::Junk, 21, {325, 240, 200, 21}, L"Auto complete list"},
  };
  for (const auto& c : cases) {
    std::vector<ProgressRow> rows = ScanProgressRows(c.kind);
    const ProgressRow& row = rows[static_cast<std::size_t>(c.section - rows.front().section)];
    EXPECT_EQ(row.name, c.name) << c.section;
    EXPECT_EQ(row.counter, (Place{c.name.x - 25, c.name.y + 2, 25, 21})) << c.section;
    EXPECT_EQ(std::wstring(row.label), c.label);
    EXPECT_EQ(SpinnerPlace(c.kind, c.section), (Place{c.name.x - 50, c.name.y, 21, 21})) << c.section;
  }
}

TEST(ScanItemText, CutsAtSeventyWithoutSplittingAPair) {
  const std::wstring a69(69, L'a');
  // A character outside the basic plane: two units in 16-bit text, one in 32-bit text.
  const std::wstring face = sizeof(wchar_t) == 2 ? std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}
                                                 : std::wstring{wchar_t(0x1F600)};
  const struct {
    std::wstring text, shown;
  } cases[] = {
      {L"", L""},
      {std::wstring(70, L'x'), std::wstring(70, L'x')},
      {std::wstring(71, L'x'), std::wstring(70, L'x') + L".."},
      {a69 + face + L"tail",  // the pair would straddle the cut in 16-bit text
       sizeof(wchar_t) == 2 ? a69 + L".." : a69 + face + L".."},
      {a69 + L"b" + face,  // a pair wholly after the cut is simply dropped
       a69 + L"b.."},
      {std::wstring(68, L'a') + face + L"tail",  // a pair wholly inside is kept
       sizeof(wchar_t) == 2 ? std::wstring(68, L'a') + face + L".." : std::wstring(68, L'a') + face + L"t.."},
      // The same units spelt out: the rule reads units, so it holds for both widths.
      {a69 + wchar_t(0xD83D) + wchar_t(0xDE00) + L"tail", a69 + L".."},
      // A lone high surrogate at the cut is not a pair: cut as any other unit.
      {a69 + wchar_t(0xD800) + L"xyz", a69 + wchar_t(0xD800) + L".."},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanItemText(c.text), c.shown) << c.text.size();
}

TEST(ScanProgress, LabelCountsEveryProblemOfItsSectionAcrossKeyFamilies) {
  // Application Paths begins three key families; its label counts the section, not the family.
  ScanProgress p(ScanKind::Registry, Flags({1, 2}));
  p.SectionBegin(1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(p.ErrorFound(1));
  p.SectionBegin(1);
  EXPECT_TRUE(p.ErrorFound(1));
  p.SectionBegin(1);
  EXPECT_EQ(CounterText(p.Found(1)), L"(6)");
  EXPECT_EQ(p.Found(2), 0);
  EXPECT_EQ(CounterText(p.Found(2)), L"(0)");
}

TEST(ScanProgress, ProblemsOfSectionsWithoutARowChangeNoLabel) {
  ScanProgress p(ScanKind::Junk, Flags({13}));
  EXPECT_FALSE(p.ErrorFound(4));
  EXPECT_FALSE(p.ErrorFound(-1));
  EXPECT_FALSE(p.ErrorFound(22));
  EXPECT_TRUE(p.ErrorFound(13));
}

TEST(ScanProgress, SpinnerFollowsTheSectionsOfItsRows) {
  ScanProgress p(ScanKind::Registry, Flags({3, 9}));
  EXPECT_FALSE(p.spinner_shown());
  p.SectionBegin(9);
  ASSERT_TRUE(p.spinner_shown());
  EXPECT_EQ(p.spinner(), (Place{275, 220, 21, 21}));
  p.SectionEnd(9);
  EXPECT_FALSE(p.spinner_shown());
  p.SectionBegin(15);  // no row in a registry scan: the spinner stays hidden
  EXPECT_FALSE(p.spinner_shown());
}

TEST(ScanProgress, BarMovesBySelectedSectionsNotBySectionNumbers) {
  // Sections 2, 5 and 12 of a registry scan: six units, whatever their numbers.
  ScanProgress p(ScanKind::Registry, Flags({2, 5, 12}));
  const struct {
    char event;  // b begin, e end, c complete
    int section;
    BarState bar;
  } steps[] = {
      {'b', 2, {6, 1}}, {'e', 2, {6, 2}}, {'b', 5, {6, 3}}, {'e', 5, {6, 4}},
      {'e', 5, {6, 4}},  // a second end of the same section (two key families) moves nothing
      {'b', 12, {6, 5}}, {'e', 12, {6, 6}}, {'c', 0, {6, 6}},
  };
  for (const auto& s : steps) {
    if (s.event == 'b') p.SectionBegin(s.section);
    if (s.event == 'e') p.SectionEnd(s.section);
    if (s.event == 'c') p.Complete();
    EXPECT_EQ(p.Bar(), s.bar) << s.event << s.section;
  }
}

TEST(ScanProgress, BarIsFullAfterCompletionEvenWithNothingSelectedOrAfterAStop) {
  ScanProgress none(ScanKind::Registry, SectionFlags{});
  EXPECT_EQ(none.Bar().position, 0);
  none.Complete();
  EXPECT_EQ(none.Bar().position, none.Bar().upper);

  ScanProgress stopped(ScanKind::Junk, Flags({13, 14, 15}));
  stopped.SectionBegin(13);
  stopped.SectionEnd(13);
  EXPECT_EQ(stopped.Bar(), (BarState{6, 2}));  // a stop leaves it where it is
}

}  // namespace orvane_test
