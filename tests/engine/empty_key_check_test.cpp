// Empty keys below the service accounts' hives.
#include <gtest/gtest.h>

#include "scan/empty_key_check.h"
#include "support/checker_test.h"
#include "support/fixtures.h"

namespace orvane_test {
using namespace orvane;

class EmptyKeyCheckTest : public CheckerTest {
 protected:
  RegistrySeeder seeder{reg()};
};

TEST_F(EmptyKeyCheckTest, ReportsEmptyKeysFromDepthThreeOnly) {
  seeder.Apply("empty_keys.reg");
  Begin(kHkeyUsers, 7, false, /*ordinal=*/3);
  for (const wchar_t* hive : {L"S-1-5-18", L"S-1-5-19", L"S-1-5-20"}) EmptyKeyCheck(context, reg(), kHkeyUsers, hive);

  std::vector<std::wstring> keys;
  for (const CError& e : Problems()) keys.push_back(e.FilePath);
  // Bar (depth 2) and the empty hive S-1-5-20 (depth 1) are not reported; Deep and Er hold
  // a key, and the S-1-5-19 keys hold values.
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"S-1-5-18\\Software\\Deep\\Er\\Est", L"S-1-5-18\\Software\\Foo"}));

  const CError foo = Problems()[1];
  EXPECT_EQ(foo.Reason, L"The key S-1-5-18\\Software\\Foo is a empty registry key");
  EXPECT_EQ(foo.ErrorTitle, L"Empty Registry Key.");
  EXPECT_EQ(foo.ErrorType, 2);
  EXPECT_EQ(foo.Section, 7);
  EXPECT_EQ(foo.Item.RootKey, kHkeyUsers);
  EXPECT_EQ(foo.Item.RootKeyName, L"HKEY_USERS");
  EXPECT_EQ(foo.Item.SubKey, L"S-1-5-18\\Software\\Foo");
  EXPECT_EQ(foo.Item.ValueName, L"");
  EXPECT_EQ(foo.Item.ValueData, L"");
  EXPECT_EQ(foo.Item.ValueType, 0);
  EXPECT_EQ(foo.Item.Reserved, 3);
  EXPECT_TRUE(ProgressTexts().empty());
}

TEST_F(EmptyKeyCheckTest, MissingHiveAndStoppedScanFindNothing) {
  Begin(kHkeyUsers, 7);
  EmptyKeyCheck(context, reg(), kHkeyUsers, L"S-1-5-18");  // no such hive
  EXPECT_EQ(errors.Count(), 0u);

  seeder.Apply("empty_keys.reg");
  context.Running.store(0);
  EmptyKeyCheck(context, reg(), kHkeyUsers, L"S-1-5-18");
  EXPECT_EQ(errors.Count(), 0u);
}

}  // namespace orvane_test
