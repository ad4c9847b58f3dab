// orvane-cli over the browser sections: the settings choose the browsers, the problems are
// printed, and a database held by a running browser is named on standard error.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "repair/ignored_problems_file.h"
#include "support/browser_test.h"
#include "ui/console/console_app.h"

namespace orvane_test {
using namespace orvane;

class BrowserConsoleTest : public BrowserTest {
 protected:
  int Run(const std::vector<std::wstring>& args) {
    out_.clear();
    err_.clear();
    ConsoleOutput output{[this](const std::string& s) { out_ += s; }, [this](const std::string& s) { err_ += s; }};
    return RunConsole(args, ports, output);
  }
  bool Printed(const std::string& text) const { return out_.find(text) != std::string::npos; }

  std::string out_, err_;
};

TEST_F(BrowserConsoleTest, ScanOfTheBrowserSectionsListsFirefoxAndChromeTraces) {
  WriteText(FirefoxRoot() + L"\\profiles.ini", "[Profile0]\nIsRelative=1\nPath=Profiles/abc.default\n");
  const std::wstring profile = FirefoxRoot() + L"\\Profiles\\abc.default";
  PutFixture(profile + L"\\places.sqlite", "firefox-places.sqlite");
  PutFixture(profile + L"\\cookies.sqlite", "firefox-cookies.sqlite");
  PutFixture(ChromeFolder() + L"\\Network\\Cookies", "chrome-cookies.sqlite");
  SetSetting(reg(), L"IE", L"false");
  SetSetting(reg(), L"Firefox", L"true");
  SetSetting(reg(), L"Chrome", L"true");

  EXPECT_EQ(Run({L"scan", L"--sections", L"17-21"}), kExitProblemsFound);
  EXPECT_TRUE(Printed("Internet Cookie (Firefox, profile abc.default) The target file for profile host - 127.0.0.1 , name - sid file")) << out_;
  EXPECT_TRUE(Printed("Internet Cookie (Google Chrome, profile Default) The target file for hostkey - 127.0.0.1 path - / name - sid value -  file"));
  EXPECT_TRUE(Printed("Typed url (Firefox, profile abc.default) The target file for profile fieldname - http://127.0.0.1:47913/typed value -Typed page file"));
  EXPECT_TRUE(err_.empty()) << err_;

  // A running Firefox holds its places database: the scan says so and goes on.
  auto running_browser = env().HoldDatabaseLocked(profile + L"\\places.sqlite");
  EXPECT_EQ(Run({L"scan", L"--sections", L"18"}), kExitNothingFound);
  EXPECT_EQ(err_, "orvane-cli: Firefox, profile abc.default: skipped " + ToUtf8(profile) +
                      "\\places.sqlite: the database is locked, most likely because the browser is running\n");

  SetSetting(reg(), L"Firefox", L"false");
  EXPECT_EQ(Run({L"scan", L"--sections", L"17"}), kExitProblemsFound);
  EXPECT_FALSE(Printed("profile host -"));  // Firefox not selected
  EXPECT_TRUE(Printed("hostkey - 127.0.0.1"));
}

// Profiles made by the real browsers: the repair cleans every trace, reports every problem as
// repaired (addresses with query strings and rows with "::" included), keeps none as
// ignored, and a second scan finds nothing.
TEST_F(BrowserConsoleTest, RepairOfTheBrowserSectionsRepairsEveryTraceItFound) {
  WriteText(FirefoxRoot() + L"\\profiles.ini", "[Profile0]\nIsRelative=1\nPath=Profiles/abc.default\n");
  const std::wstring profile = FirefoxRoot() + L"\\Profiles\\abc.default";
  PutFixture(profile + L"\\places.sqlite", "firefox-places.sqlite");
  PutFixture(profile + L"\\cookies.sqlite", "firefox-cookies.sqlite");
  PutFixture(profile + L"\\formhistory.sqlite", "firefox-formhistory.sqlite");
  PutFixture(ChromeFolder() + L"\\History", "chrome-history.sqlite");
  PutFixture(ChromeFolder() + L"\\Network\\Cookies", "chrome-cookies.sqlite");
  PutFixture(ChromeFolder() + L"\\Web Data", "chrome-webdata.sqlite");
  // A visit whose address Windows refuses as a file name, and a cookie whose value holds "::".
  Exec(profile + L"\\places.sqlite",
       "INSERT INTO moz_places(id, url, title, rev_host, visit_count) VALUES "
       "(9001, 'http://127.0.0.1/search?q=a*b|c', 'q', '1.0.0.721.', 1);"
       "INSERT INTO moz_historyvisits(from_visit, place_id, visit_date, visit_type) VALUES (0, 9001, 1, 1);");
  Exec(profile + L"\\cookies.sqlite",
       "INSERT INTO moz_cookies(name, value, host, path, expiry, lastAccessed, creationTime, originAttributes) "
       "VALUES ('ipv6', 'a::b', '[::1]', '/', 0, 0, 0, '');");
  SetSetting(reg(), L"IE", L"false");
  SetSetting(reg(), L"Firefox", L"true");
  SetSetting(reg(), L"Chrome", L"true");

  ASSERT_EQ(Run({L"scan", L"--sections", L"17-21"}), kExitProblemsFound);
  ASSERT_TRUE(Printed("search?q=a*b|c")) << out_;
  EXPECT_EQ(Run({L"repair", L"--sections", L"17-21"}), kExitProblemsFound);
  EXPECT_TRUE(Printed(", not repaired: 0\n")) << out_;
  EXPECT_FALSE(Printed("Not repaired:")) << out_;
  EXPECT_EQ(IgnoredErrorsCount(reg()), 0);
  EXPECT_EQ(Run({L"scan", L"--sections", L"17-21"}), kExitNothingFound) << out_;
  EXPECT_TRUE(err_.empty()) << err_;
}

}  // namespace orvane_test
