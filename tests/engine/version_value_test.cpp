// Reading a version query's answer within the version block.
#include <gtest/gtest.h>

#include "platform/win32/version_value.h"

namespace orvane_test {
using namespace orvane;

// A resource's lengths come from the file: a value that claims more than the block holds is
// cut at the block's end instead of being read past it.
TEST(VersionValue, AnswersAreReadWithinTheBlock) {
  // "1.0" and its null, then "ab" without a null at the very end of the block.
  const std::vector<std::uint8_t> block = {'1', 0, '.', 0, '0', 0, 0, 0, 'a', 0, 'b', 0};
  const struct {
    const char* what;
    std::size_t offset;
    std::size_t length;
    bool is_string;
    bool found;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"string with its null", 0, 4, true, true, {'1', 0, '.', 0, '0', 0}},
      {"string claiming more than it has", 0, 0xFFFF, true, true, {'1', 0, '.', 0, '0', 0}},
      {"string running to the end", 8, 0xFFFF, true, true, {'a', 0, 'b', 0}},
      {"string of half a unit", 11, 5, true, true, {}},
      {"bytes within", 2, 4, false, true, {'.', 0, '0', 0}},
      {"bytes claiming more than there are", 8, 0xFFFF, false, true, {'a', 0, 'b', 0}},
      {"at the very end", 12, 4, false, true, {}},
      {"past the end", 13, 1, false, false, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> out = {0xEE};
    const void* at = reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(block.data()) + c.offset);
    ASSERT_EQ(QueriedValueBytes(block, at, c.length, c.is_string, &out), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(out, c.bytes) << c.what;
    }
  }
  std::vector<std::uint8_t> out;
  EXPECT_FALSE(QueriedValueBytes(block, nullptr, 4, true, &out));
}

}  // namespace orvane_test
