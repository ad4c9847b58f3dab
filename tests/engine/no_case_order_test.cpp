// The case-insensitive order of names that the in-memory registry, file system and scheduler
// keep their entries in: letters compare upper-cased, as the Windows name tables do.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "base/text.h"
#include "base/utf16.h"

namespace orvane_test {
using namespace orvane;

TEST(NoCaseOrder, ComparesUpperCasedAndFindsByView) {
  struct Case {
    std::wstring a, b;
    int order;  // sign of a against b
  };
  const Case cases[] = {
      {L"readme.txt", L"README.TXT", 0},
      {L"Ab", L"A_", -1},  // upper-cased, "B" (0x42) comes before "_" (0x5F)
      {L"a_", L"aB", 1},
      {L"x", L"xy", -1},
      {L"", L"", 0},
      {L"caf\u00E9", L"CAF\u00C9", 0},  // Latin-1 letters fold too
      {L"\u00D7", L"\u00F7", -1},       // the multiplication and division signs are no letters
      {L"Zeta", L"alpha", 1},
  };
  const NoCaseOrder less;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToUtf8(c.a) << " against " << ToUtf8(c.b));
    const int sign = CompareNoCase(c.a, c.b);
    EXPECT_EQ((sign > 0) - (sign < 0), c.order);
    EXPECT_EQ(less(c.a, c.b), c.order < 0);
    EXPECT_EQ(less(c.b, c.a), c.order > 0);
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.order == 0);
    if (c.order == 0) { EXPECT_EQ(HashNoCase(c.a), HashNoCase(c.b)); }
  }

  std::map<std::wstring, int, NoCaseOrder> names = {{L"Software", 1}, {L"SYSTEM", 2}};
  const std::wstring_view key = L"software\\Classes";
  auto found = names.find(key.substr(0, 8));
  ASSERT_NE(found, names.end());
  EXPECT_EQ(found->second, 1);
  EXPECT_EQ(names.count(std::wstring_view(L"system")), 1u);
}

}  // namespace orvane_test
