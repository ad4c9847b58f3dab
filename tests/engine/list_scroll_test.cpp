// Scrolling of the self-drawn lists: clamping, wheel steps and the rows that are drawn.
#include <gtest/gtest.h>

#include "ui/logic/list_scroll.h"

namespace orvane_test {
using namespace orvane;

namespace {
ListScroll Scroll(std::int64_t content, int page, int position = 0) {
  ListScroll s;
  s.SetContent(content);
  s.SetPage(page);
  s.MoveTo(position);
  return s;
}
}  // namespace

TEST(ListScroll, MovesStayBetweenTopAndLastPage) {
  // 10 section items of 60 pixels in a 252-pixel page: the last page starts at 348.
  const struct {
    const char* what;
    int start;
    int (*move)(ListScroll&);
    int position, moved;
  } cases[] = {
      {"line down", 0, [](ListScroll& s) { return s.LineDown(); }, 60, -60},
      {"line up at the top", 0, [](ListScroll& s) { return s.LineUp(); }, 0, 0},
      {"line down near the end", 320, [](ListScroll& s) { return s.LineDown(); }, 348, -28},
      {"page down", 0, [](ListScroll& s) { return s.PageDown(); }, 252, -252},
      {"page down twice is clamped", 252, [](ListScroll& s) { return s.PageDown(); }, 348, -96},
      {"page up", 300, [](ListScroll& s) { return s.PageUp(); }, 48, 252},
      {"track past the end", 0, [](ListScroll& s) { return s.MoveTo(1000000); }, 348, -348},
      {"track below the top", 100, [](ListScroll& s) { return s.MoveTo(-5); }, 0, 100},
  };
  for (const auto& c : cases) {
    ListScroll s = Scroll(600, 252, c.start);
    EXPECT_EQ(c.move(s), c.moved) << c.what;
    EXPECT_EQ(s.position(), c.position) << c.what;
  }
}

TEST(ListScroll, ContentThatFitsOrAnEmptyListNeverScrolls) {
  for (std::int64_t content : {0, 100, 176}) {
    ListScroll s = Scroll(content, 176, 50);
    EXPECT_EQ(s.position(), 0);
    EXPECT_FALSE(s.scrollable());
    EXPECT_EQ(s.LineDown(), 0);
    EXPECT_EQ(s.PageDown(), 0);
    EXPECT_EQ(s.Wheel(-120, 3), 0);
    EXPECT_EQ(s.max_position(), 0);
  }
}

TEST(ListScroll, ShrinkingContentPullsThePositionBack) {
  ListScroll s = Scroll(6000, 252, 5000);
  EXPECT_EQ(s.position(), 5000);
  s.SetContent(1000);
  EXPECT_EQ(s.position(), 748);
  s.SetContent(0);
  EXPECT_EQ(s.position(), 0);
}

TEST(ListScroll, WheelStepsFollowTheSystemSetting) {
  const struct {
    int delta, lines, start, position;
  } cases[] = {
      {-120, 3, 0, 60},          // one notch towards the user, three lines: one step down
      {120, 3, 600, 540},        // forward: towards the top
      {-360, 3, 0, 180},         // three notches
      {-120, 1, 0, 60},          // less than a step still moves one
      {-40, 3, 0, 60},           // a fine-grained wheel's small delta moves one step too
      {-120, 9, 0, 180},
      {-120, kWheelPageAtATime, 0, 252},
      {120, kWheelPageAtATime, 600, 348},
      {-1800, 3, 5000, 5748},    // clamped at the last page
      {0, 3, 600, 600},
  };
  for (const auto& c : cases) {
    ListScroll s = Scroll(6000, 252, c.start);
    s.Wheel(c.delta, c.lines);
    EXPECT_EQ(s.position(), c.position) << c.delta << " " << c.lines;
  }
}

TEST(ListScroll, OnlyRowsInOrBesideThePageAreDrawn) {
  const struct {
    std::size_t count;
    int row_height, page, position;
    std::size_t first, end;
  } cases[] = {
      {0, 35, 176, 0, 0, 0},
      {3, 35, 176, 0, 0, 3},
      {22, 35, 176, 0, 0, 7},         // tops 0..210 lie within -35..211
      {22, 35, 176, 594, 16, 22},     // the last page: tops from 559
      {100000, 60, 252, 0, 0, 6},
      {100000, 60, 252, 3000000, 49999, 50006},
      {100000, 60, 252, 5999748, 99995, 100000},
  };
  for (const auto& c : cases) {
    ListScroll s = Scroll(static_cast<std::int64_t>(c.count) * c.row_height, c.page, c.position);
    ASSERT_EQ(s.position(), c.position);
    VisibleRows v = s.Visible(c.row_height, c.count, c.page);
    EXPECT_EQ(v.first, c.first) << c.count << "@" << c.position;
    EXPECT_EQ(v.end, c.end) << c.count << "@" << c.position;
    // Every row that shows any pixel is among them.
    for (std::size_t r = 0; r < c.count && r < 200000; r += c.count / 50 + 1) {
      std::int64_t top = s.RowTop(r, c.row_height);
      if (top + c.row_height > 0 && top < c.page) {
        EXPECT_GE(r, v.first);
        EXPECT_LT(r, v.end);
      }
    }
  }
}

TEST(ListScroll, TallListsKeepExactPositions) {
  // 100,000 items are 6,000,000 pixels: far past what a 16-bit scroll position holds.
  ListScroll s = Scroll(6000000, 252);
  EXPECT_EQ(s.max_position(), 5999748);
  s.MoveTo(70000 * 60);
  EXPECT_EQ(s.position(), 4200000);
  EXPECT_EQ(s.ContentY(30) / 60, 70000);
  EXPECT_EQ(s.RowTop(70001, 60), 60);
}

}  // namespace orvane_test
