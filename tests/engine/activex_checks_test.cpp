// Class registrations whose AppID or type library is gone.
#include <gtest/gtest.h>

#include "scan/activex_checks.h"
#include "support/checker_test.h"
#include "support/fixtures.h"

namespace orvane_test {
using namespace orvane;

class ActiveXChecksTest : public CheckerTest {
 protected:
  // Each test starts with the classes planted from activex.reg, written through reg().
  ActiveXChecksTest() { seeder.Apply("activex.reg"); }

  // The planted classes only: the real registry under Wine has hundreds of its own.
  std::vector<CError> Planted() const {
    std::vector<CError> out;
    // Only keys carrying the planted prefix are kept, in the order Problems() gave them.
    for (const CError& e : Problems())
      if (e.Item.SubKey.find(L"{0B7A0000-") != std::wstring::npos) out.push_back(e);
    return out;
  }

  RegistrySeeder seeder{reg()};
  // kClass stops before the last digit; appending "1}", "4}" and so on gives each planted class
  // key.
  const std::wstring kClass = L"CLSID\\{0B7A0000-0000-4000-8000-00000000000";
};

TEST_F(ActiveXChecksTest, AppIdProblemsComeBeforeTypeLibProblems) {
  Begin(kHkeyClassesRoot, 0, /*keep=*/true);
  ActiveXAppIdCheck(context, reg());
  // The AppID check runs before the TypeLib check, which is why planted[0] and planted[1] are
  // AppID problems and planted[2] and planted[3] are TypeLib ones.
  ActiveXTypeLibCheck(context, reg());

  auto planted = Planted();
  // Class 6 appears twice, once per check, while classes 1 and 4 appear once each.
  ASSERT_EQ(planted.size(), 4u);
  const CError& app_id = planted[0];
  EXPECT_EQ(app_id.Item.SubKey, kClass + L"1}");
  EXPECT_EQ(app_id.Item.ValueName, L"AppID");
  EXPECT_EQ(app_id.Item.ValueData, L"{0B7A0000-0000-4000-8000-0000000DEAD1}");
  EXPECT_EQ(app_id.Item.ValueType, 1);
  EXPECT_EQ(app_id.Item.RootKeyName, L"HKEY_CLASSES_ROOT");
  EXPECT_EQ(app_id.Reason, L"The key HKEY_CLASSES_ROOT\\" + kClass +
                               L"1} points to a missing CLSID {0B7A0000-0000-4000-8000-0000000DEAD1}");
  EXPECT_EQ(app_id.ErrorTitle, L"Missing AppID or CLSID.");
  EXPECT_EQ(app_id.FilePath, L"");
  EXPECT_EQ(app_id.ErrorType, 1);
  // KeepEntry follows the keep=true passed to Begin.
  EXPECT_TRUE(app_id.KeepEntry);

  EXPECT_EQ(planted[1].Item.SubKey, kClass + L"6}");
  EXPECT_EQ(planted[1].Item.ValueName, L"AppID");

  const CError& type_lib = planted[2];
  EXPECT_EQ(type_lib.Item.SubKey, kClass + L"4}\\TypeLib");
  EXPECT_EQ(type_lib.Item.ValueName, L"");
  EXPECT_EQ(type_lib.Item.ValueData, L"{0B7A0000-0000-4000-8000-0000000DEAD4}");
  EXPECT_EQ(type_lib.Reason, L"The key HKEY_CLASSES_ROOT\\" + kClass +
                                 L"4}\\TypeLib points to a missing CLSID {0B7A0000-0000-4000-8000-0000000DEAD4}");
  EXPECT_EQ(type_lib.ErrorTitle, L"Missing Typelib or CLSID.");

  EXPECT_EQ(planted[3].Item.SubKey, kClass + L"6}\\TypeLib");

  // Each class is reported as examined once per check.
  int reports = 0;
  for (const std::wstring& text : ProgressTexts())
    if (text == L"HKEY_CLASSES_ROOT\\" + kClass + L"3}") ++reports;
  // Class 3 gives no problem, yet it is named in progress twice, once by each check.
  EXPECT_EQ(reports, 2);
}

}  // namespace orvane_test
