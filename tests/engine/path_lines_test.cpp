// Paths broken into lines for a narrow box: nothing added, nothing lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/logic/path_lines.h"

namespace orvane_test {
using namespace orvane;

TEST(PathLines, BreakAfterSeparatorsOrInsideTooLongNamesAndNeverAddACharacter) {
  const struct {
    const wchar_t* text;
    std::size_t width;  // characters a line holds
    std::size_t max_lines;
    std::vector<std::wstring> lines;
  } cases[] = {
      {L"C:\\Users\\Public\\x.tmp", 40, 0, {L"C:\\Users\\Public\\x.tmp"}},
      {L"C:\\Users\\Public\\x.tmp", 12, 0, {L"C:\\Users\\", L"Public\\x.tmp"}},
      {L"C:\\Users\\Public\\x.tmp", 16, 0, {L"C:\\Users\\Public\\", L"x.tmp"}},
      // A name longer than a line is cut where the line ends.
      {L"C:\\abcdefghijklmnop", 8, 0, {L"C:\\", L"abcdefgh", L"ijklmnop"}},
      {L"abcdefghij", 4, 0, {L"abcd", L"efgh", L"ij"}},
      // The last line allowed keeps the rest.
      {L"C:\\Users\\Public\\x.tmp", 10, 2, {L"C:\\Users\\", L"Public\\x.tmp"}},
      // Blanks and slashes are break points too; "&" is a character like any other.
      {L"The key HKCU\\R&D is empty", 13, 0, {L"The key HKCU\\", L"R&D is empty"}},
      {L"The key HKCU\\R&D is empty", 11, 0, {L"The key ", L"HKCU\\R&D ", L"is empty"}},
      {L"http://a/b/c", 9, 0, {L"http://a/", L"b/c"}},
      {L"", 10, 0, {}},
      // A box narrower than one character still shows one a line.
      {L"ab", 0, 0, {L"a", L"b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t width = c.width;
    const std::vector<std::wstring_view> lines =
        PathLines(c.text, c.max_lines, [width](std::wstring_view piece) { return piece.size() <= width; });
    std::vector<std::wstring> got(lines.begin(), lines.end());
    EXPECT_EQ(got, c.lines);
    std::wstring joined;
    for (const std::wstring& line : got) joined += line;
    EXPECT_EQ(joined, c.text) << "the lines are the text itself";
  }
}

TEST(PathLines, AVeryLongPathAsksForFewMeasures) {
  const std::wstring path = L"C:\\" + std::wstring(5000, L'a');
  int asked = 0;
  const auto lines = PathLines(path, 3, [&asked](std::wstring_view piece) {
    ++asked;
    return piece.size() <= 60;
  });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], L"C:\\");
  EXPECT_EQ(lines[1].size(), 60u);
  EXPECT_LT(asked, 40);
}

}  // namespace orvane_test
