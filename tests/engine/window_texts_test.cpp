// Scan kinds, progress bars and texts shown as they are: small rules every scan-flow window uses.
#include <gtest/gtest.h>

#include <string>

#include "ui/logic/progress_bar.h"
#include "ui/logic/scan_kind.h"
#include "ui/logic/shown_text.h"

#ifdef _WIN32
#include <windows.h>
// These checks tie the portable constants to the Windows flags DT_NOPREFIX and SS_NOPREFIX, so a
// label drawn with them shows an ampersand as a character instead of as an underline marker.
static_assert(orvane::kDrawTextAsIs == DT_NOPREFIX, "the label's DrawTextW format");
static_assert(orvane::kStaticAsIs == SS_NOPREFIX, "the static control's style");
#endif

namespace orvane_test {
using namespace orvane;

namespace {
// Builds a problem with only a section and a non-empty path set; the kind tests below vary the
// section alone.
CError Problem(int section) {
  CError e;
  e.Section = section;
  e.FilePath = L"x";
  return e;
}
}  // namespace

// Sections 0 to 12 give Registry and 13 to 21 give Junk. An empty list also gives Registry, and
// any mix gives Both, whatever the order or repeats, as in {4, 18, 4} and {21, 0}.
TEST(ScanKind, FromTheSectionsOfTheLoadedProblems) {
  const struct {
    std::vector<int> sections;
    ScanKind kind;
  } cases[] = {
      {{}, ScanKind::Registry},
      {{0, 0, 12}, ScanKind::Registry},
      {{13, 21}, ScanKind::Junk},
      {{16}, ScanKind::Junk},
      {{4, 18, 4}, ScanKind::Both},
      {{21, 0}, ScanKind::Both},
  };
  for (const auto& c : cases) {
    CErrorListEx list;
    for (int s : c.sections) list.Add(Problem(s));
    EXPECT_EQ(ScanKindOfProblems(list), c.kind) << c.sections.size();
  }
}

// An all-false flag set falls back to Registry. Flag 20 alone gives Junk, and adding flag 12 makes
// it Both.
TEST(ScanKind, FromFlagsAndFromTheEnginesByte) {
  SectionFlags flags{};
  EXPECT_EQ(ScanKindOfFlags(flags), ScanKind::Registry);
  flags[20] = true;
  EXPECT_EQ(ScanKindOfFlags(flags), ScanKind::Junk);
  flags[12] = true;
  EXPECT_EQ(ScanKindOfFlags(flags), ScanKind::Both);

  // Bytes 0 and 1 map to Registry and Junk, and every byte from 2 up maps to Both, including 200.
  EXPECT_EQ(ScanKindFromByte(0), ScanKind::Registry);
  EXPECT_EQ(ScanKindFromByte(1), ScanKind::Junk);
  EXPECT_EQ(ScanKindFromByte(2), ScanKind::Both);
  EXPECT_EQ(ScanKindFromByte(200), ScanKind::Both);
}

TEST(ScanKind, CoversTheSectionsOfItsPart) {
  const struct {
    int section;
    bool registry, junk;
  } cases[] = {{-1, false, false}, {0, true, false}, {12, true, false},
               {13, false, true},  {21, false, true}, {22, false, false}};
  // The bounds are checked on both sides: -1 and 22 fall outside every kind, and Both covers
  // exactly what either part covers.
  for (const auto& c : cases) {
    EXPECT_EQ(KindCovers(ScanKind::Registry, c.section), c.registry) << c.section;
    EXPECT_EQ(KindCovers(ScanKind::Junk, c.section), c.junk) << c.section;
    EXPECT_EQ(KindCovers(ScanKind::Both, c.section), c.registry || c.junk) << c.section;
  }
}

TEST(ProgressBar, LongCountsNeverWrapAndFillOnlyWhenDone) {
  const struct {
    std::int64_t done, total;
    BarState bar;
  } cases[] = {
      {0, 0, {1, 0}},
      {5, 0, {1, 0}},
      {0, 22, {22, 0}},
      {30, 22, {22, 22}},
      {-3, 22, {22, 0}},
      {10000, 10000, {10000, 10000}},
      {65536, 100000, {10000, 6553}},  // a 16-bit range would have shown 0 of 34464
      {99999, 100000, {10000, 9999}},
      {100000, 100000, {10000, 10000}},
      {1, 100000, {10000, 0}},
      {INT64_MAX - 1, INT64_MAX, {10000, 9999}},
      {INT64_MAX, INT64_MAX, {10000, 10000}},
  };
  // Each expected state lists the upper bound, then the position. A total of 0 still gets a range
  // of 1. Totals above 10000 are scaled down and truncated: 65536 of 100000 gives 6553, and 99999
  // gives 9999, so the bar fills only when done reaches total. Counts past either end are clamped,
  // and INT64_MAX - 1 of INT64_MAX gives 9999 without overflowing.
  for (const auto& c : cases) {
    BarState bar = BarFor(c.done, c.total);
    EXPECT_EQ(bar, c.bar) << c.done << " of " << c.total;
    // An upper bound of 10000 stays below 0x7FFF, the largest range a 16-bit signed message can
    // carry.
    EXPECT_LE(bar.upper, 0x7FFF) << "fits the 16-bit range message too";
  }
}

TEST(ShownText, AmpersandsStayCharacters) {
  const struct {
    const wchar_t* text;
    const wchar_t* doubled;
  } cases[] = {
      {L"C:\\R&D\\x", L"C:\\R&&D\\x"},
      {L"&&", L"&&&&"},
      {L"&", L"&&"},
      {L"", L""},
      {L"no marks", L"no marks"},
  };
  // Every ampersand is doubled, so runs double too. Empty text and text without ampersands come
  // back unchanged.
  for (const auto& c : cases) EXPECT_EQ(DoubledAmpersands(c.text), c.doubled);
}

}  // namespace orvane_test
