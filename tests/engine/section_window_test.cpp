// The section results window: its items, presses, Save and Cancel, and what each item shows.
#include <gtest/gtest.h>

#include "ui/logic/section_window.h"

namespace orvane_test {
using namespace orvane;

namespace {
struct Fixture {
  CErrorListEx list;
  ResultsList results;
  // Section 3 has three problems, in two runs around a problem of section 8.
  Fixture() {
    for (int section : {3, 3, 8, 3}) {
      CError e;
      e.Section = section;
      e.FilePath = L"C:\\p" + std::to_wstring(list.Count());
      list.Add(e);
    }
    results.Fill(list);
  }
};
}  // namespace

TEST(SectionWindow, PressesToggleTheItemAndMoveTheCurrentOne) {
  Fixture f;
  SectionWindow w(f.results, 0);
  EXPECT_EQ(w.Title(), L"Help Files");
  ASSERT_EQ(w.ItemCount(), 3u);
  EXPECT_FALSE(w.current().has_value());

  const struct {
    std::int64_t y;
    bool toggled;
    std::size_t item;
    std::optional<std::size_t> previous;
  } presses[] = {
      {0, true, 0, std::nullopt},
      {179, true, 2, 0},        // the last item: its bottom pixel
      {180, false, 0, std::nullopt},  // below the last item: ignored
      {130, true, 2, std::nullopt},   // the current item again: one repaint
      {-4, false, 0, std::nullopt},
  };
  for (const auto& p : presses) {
    SectionPress press = w.PressAt(p.y);
    EXPECT_EQ(press.toggled, p.toggled) << p.y;
    if (!p.toggled) continue;
    EXPECT_EQ(press.item, p.item) << p.y;
    EXPECT_EQ(press.previous, p.previous) << p.y;
  }
  EXPECT_EQ(w.current(), std::optional<std::size_t>(2));
  // Item 0 toggled once, item 2 twice; the problem of section 8 untouched.
  EXPECT_EQ(f.results.Selection(), (std::vector<bool>{false, true, true, true}));
}

TEST(SectionWindow, CancelRestoresTheStatesOfTheOpeningAndSaveKeepsTheChanges) {
  Fixture f;
  f.results.ToggleRow(0);  // the row unchecked first: every item opens unchecked
  {
    SectionWindow w(f.results, 0);
    for (std::size_t k = 0; k < w.ItemCount(); ++k) EXPECT_FALSE(w.IsSelected(k));
    w.PressAt(0);
    w.PressAt(125);
    EXPECT_FALSE(f.results.Row(0).checked()) << "the row's square keeps its state";
    w.Cancel();
  }
  EXPECT_EQ(f.results.Selection(), (std::vector<bool>{false, false, true, false}));
  EXPECT_FALSE(f.results.Row(0).checked());
  {
    SectionWindow w(f.results, 0);
    w.PressAt(65);
    w.Save();
    w.Cancel();  // after Save there is nothing left to restore
  }
  EXPECT_EQ(f.results.Selection(), (std::vector<bool>{false, true, true, false}));
}

TEST(SectionWindow, ItemsAreReadFromTheirOwnPlacesInTheList) {
  Fixture f;
  SectionWindow w(f.results, 0);
  CError e;
  ASSERT_TRUE(w.ReadItem(f.list, 2, e));
  EXPECT_EQ(e.FilePath, L"C:\\p3");
  CErrorListEx shorter;  // the list changed under the window: nothing is read past its end
  shorter.Add(CError{});
  EXPECT_FALSE(w.ReadItem(shorter, 2, e));
}

TEST(SectionWindow, DetailTextIsThePathOrTheReasonExactlyAsItIs) {
  const struct {
    std::int32_t type;
    const wchar_t* path;
    const wchar_t* reason;
    const wchar_t* detail;
  } cases[] = {
      {0, L"C:\\R&D\\x", L"ignored", L"C:\\R&D\\x"},
      {3, L"C:\\$Recycle.Bin", L"ignored", L"C:\\$Recycle.Bin"},
      {1, L"C:\\a.exe", L"The value in HKCU\\Run  contains an invalid path C:\\a&b.exe",
       L"The value in HKCU\\Run  contains an invalid path C:\\a&b.exe"},
      {2, L"Software\\X", L"The key Software\\X is a empty registry key", L"The key Software\\X is a empty registry key"},
      {1, L"C:\\a.exe", L"", L""},
  };
  for (const auto& c : cases) {
    CError e;
    e.ErrorType = c.type;
    e.FilePath = c.path;
    e.Reason = c.reason;
    EXPECT_EQ(ItemDetailText(e), c.detail);
  }
}

TEST(SectionWindow, TheKeyboardTogglesAndWalksItemsWithinTheSection) {
  Fixture f;
  SectionWindow w(f.results, 0);
  w.SetCurrent(1);
  EXPECT_EQ(w.current(), std::optional<std::size_t>(1));
  w.SetCurrent(3);  // past the section's items: ignored
  EXPECT_EQ(w.current(), std::optional<std::size_t>(1));
  w.Toggle(1);
  w.Toggle(5);  // ignored, and the problem of section 8 is never reached
  EXPECT_EQ(f.results.Selection(), (std::vector<bool>{true, false, true, true}));
  w.Cancel();
  EXPECT_EQ(f.results.Selection(), (std::vector<bool>{true, true, true, true}));
}

TEST(SectionWindow, ItemBackgroundsAndTexts) {
  EXPECT_EQ(ItemBackground(0, false), 0x00D1F6F4u);  // RGB(244,246,209)
  EXPECT_EQ(ItemBackground(1, false), 0x00FFFFFFu);
  EXPECT_EQ(ItemBackground(1, true), 0x0066E1DBu);   // RGB(219,225,102)
  EXPECT_EQ(SectionCountText(3), L"3 Problem(s) were found in this section.");
  // The hint by the section's kind.
  const struct {
    int section;
    const wchar_t* hint;
  } hints[] = {{0, L"Manually select / deselect errors for custom Registry repair."},
               {12, L"Manually select / deselect errors for custom Registry repair."},
               {13, L"Manually select / deselect errors for custom Junk and Internet cleaning."},
               {21, L"Manually select / deselect errors for custom Junk and Internet cleaning."}};
  for (const auto& h : hints) EXPECT_EQ(SectionWindowHint(h.section), h.hint) << h.section;
}

}  // namespace orvane_test
