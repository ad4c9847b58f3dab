// Most-recently-used lists and typed addresses.
#include <gtest/gtest.h>

#include "core/registry_access.h"
#include "scan/mru_checks.h"
#include "support/checker_test.h"
#include "support/fixtures.h"

namespace orvane_test {
using namespace orvane;

// Fixture that seeds the registry from mru.reg before each test. The seeder member is built from
// the base's reg() before the constructor body runs, so Apply always works on a ready seeder.
class MruChecksTest : public CheckerTest {
 protected:
  MruChecksTest() { seeder.Apply("mru.reg"); }
  RegistrySeeder seeder{reg()};
};

TEST_F(MruChecksTest, EveryReadableEntryButExemptOnesIsReported) {
  // Checks run in section 12 under HKEY_CURRENT_USER, and both keys report into the same problem
  // list, RunMRU first.
  Begin(kHkeyCurrentUser, 12);
  MruCheck(context, reg(), files(), L"Software\\OrvaneTest\\RunMRU");
  MruCheck(context, reg(), files(), L"Software\\OrvaneTest\\RecentDocs");

  std::vector<std::wstring> entries;
  // Each problem is flattened to "key|value|path" so that order and content are checked in one
  // comparison. The expected list shows that the order values MRUList and MRUListEx are reported
  // like any entry, and that the binary value "0" is read as text up to its null.
  for (const CError& e : Problems()) entries.push_back(e.Item.SubKey + L"|" + e.Item.ValueName + L"|" + e.FilePath);
  EXPECT_EQ(entries, (std::vector<std::wstring>{
                         L"Software\\OrvaneTest\\RunMRU|a|cmd\\1",
                         L"Software\\OrvaneTest\\RunMRU|b|C:\\Docs\\letter.txt\\1",
                         L"Software\\OrvaneTest\\RunMRU|MRUList|ba",
                         L"Software\\OrvaneTest\\RecentDocs|0|letter.txt",  // binary: text up to the null
                         L"Software\\OrvaneTest\\RecentDocs|MRUListEx|",
                     }));
  // This is a copy of the RunMRU "a" problem. ValueType 1 is REG_SZ in the type table that
  // registry_test checks.
  const CError a = Problems()[0];
  EXPECT_EQ(a.Reason, L"The value in HKEY_CURRENT_USER\\Software\\OrvaneTest\\RunMRU\\a  contains an invalid path cmd\\1");
  EXPECT_EQ(a.ErrorTitle, L"The file is missing or invalid.");
  EXPECT_EQ(a.ErrorType, 1);
  EXPECT_EQ(a.Item.ValueType, 1);
  EXPECT_EQ(a.Item.ValueData, L"cmd\\1");
  // The RecentDocs "0" entry keeps its binary type, 3 (REG_BINARY).
  EXPECT_EQ(Problems()[3].Item.ValueType, 3);
}

TEST_F(MruChecksTest, TypedAddressesAreProblemsAboutTheKey) {
  const std::wstring key = L"Software\\OrvaneTest\\TypedURLs";
  // Data too large to read keeps the text of the address before it.
  WriteRegistryString(reg(), kHkeyCurrentUser, key, L"url3", std::wstring(600, L'x'));
  // The ordinal passed here comes back as Item.Reserved, so 20 is checked below.
  Begin(kHkeyCurrentUser, 20, false, /*ordinal=*/20);
  TypedUrlCheck(context, reg(), key);

  auto problems = Problems();
  // There are three problems, url1 to url3. url3's 600-character data cannot be read, yet it is
  // still reported as a problem.
  ASSERT_EQ(problems.size(), 3u);
  const CError& first = problems[0];
  EXPECT_EQ(first.Reason, L"The key Software\\OrvaneTest\\TypedURLs\\url1 is a History URL");
  EXPECT_EQ(first.ErrorTitle, L"Internet History ");
  EXPECT_EQ(first.ErrorType, 2);
  EXPECT_EQ(first.FilePath, key);
  EXPECT_EQ(first.Item.SubKey, key);
  EXPECT_EQ(first.Item.ValueName, L"url1");
  EXPECT_EQ(first.Item.ValueData, L"http://one.example/");
  EXPECT_EQ(first.Item.ValueType, 0);
  EXPECT_EQ(first.Item.Reserved, 20);
  EXPECT_EQ(problems[2].Item.ValueName, L"url3");
  EXPECT_EQ(problems[2].Item.ValueData, L"http://two.example/");
  // The last progress text is the full root\key\value path of the last address walked.
  EXPECT_EQ(ProgressTexts().back(), L"HKEY_CURRENT_USER\\Software\\OrvaneTest\\TypedURLs\\url3");
}

}  // namespace orvane_test
