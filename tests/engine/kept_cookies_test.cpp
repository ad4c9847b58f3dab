// The cookie keep list in the Firefox and Chrome cookie cleaners: lists of any length (SQLite
// refuses a statement with too many values or too deep an expression), every form a browser
// stores a host in, the scan listing exactly what the clean then deletes, and statements that
// fail telling so instead of passing as clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "cleaners/browser_sections.h"
#include "core/cookie_keep_list.h"
#include "support/browser_test.h"

namespace orvane_test {
using namespace orvane;

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

// One cookie, and from how many hosts on the keep list on it stays. The list is
// example.org, then h0.filler.test, h1.filler.test, ...: hI.filler.test is on a list of at
// least I + 2 hosts.
struct Cookie {
  const char* host;
  std::size_t kept_from;
};
const Cookie kCookies[] = {
    {"example.org", 1},         {".example.org", 1},      {"www.example.org", 1},
    {"WWW.Example.ORG", 1},     {".Mail.EXAMPLE.org", 1}, {"a.b.example.org", 1},
    {"badexample.org", kNever}, {"example.org.evil", kNever}, {"org", kNever},
    {"", kNever},               {"h0.filler.test", 2},    {".sub.h992.filler.test", 994},
    {"H4998.filler.test", 5000}, {"h5000.filler.test", kNever},
};

std::vector<std::wstring> KeepList(std::size_t size) {
  std::vector<std::wstring> hosts;
  if (size > 0) hosts.push_back(L"example.org");
  for (std::size_t i = 0; hosts.size() < size; ++i) hosts.push_back(L"h" + std::to_wstring(i) + L".filler.test");
  return hosts;
}

// One browser family's cookie database, built with SQL, and how its scan shows a cookie.
struct Family {
  const char* name;
  Browser browser;
  const char* create;
  const char* host_column;
  const char* table;
  // The insert of cookie `i` with host `h`.
  std::string (*insert)(std::size_t i, const std::string& h);
  std::wstring (*shown)(std::size_t i, const std::string& h);
};
const Family kFamilies[] = {
    {"Firefox", Browser::Firefox,
     "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, name TEXT, value TEXT, host TEXT, path TEXT, isSecure INTEGER);",
     "host", "moz_cookies",
     [](std::size_t i, const std::string& h) {
       return "INSERT INTO moz_cookies VALUES (" + std::to_string(i + 1) + ", 'c" + std::to_string(i) + "', '1', '" + h +
              "', '/', 0);";
     },
     [](std::size_t i, const std::string& h) {
       return L"profile host - " + FromUtf8(h) + L" , name - c" + std::to_wstring(i);
     }},
    {"Chrome", Browser::Chrome,
     "CREATE TABLE cookies (creation_utc INTEGER NOT NULL UNIQUE PRIMARY KEY, host_key TEXT NOT NULL, name TEXT"
     " NOT NULL, value TEXT NOT NULL, path TEXT NOT NULL, expires_utc INTEGER NOT NULL, secure INTEGER NOT NULL,"
     " httponly INTEGER NOT NULL, last_access_utc INTEGER NOT NULL);",
     "host_key", "cookies",
     [](std::size_t i, const std::string& h) {
       return "INSERT INTO cookies VALUES (" + std::to_string(i + 1) + ", '" + h + "', 'c" + std::to_string(i) +
              "', '1', '/', 99, 0, 0, 1);";
     },
     [](std::size_t i, const std::string& h) {
       return L"hostkey - " + FromUtf8(h) + L" path - / name - c" + std::to_wstring(i) + L" value - 1";
     }},
};

}  // namespace

class KeptCookiesTest : public BrowserTest {
 protected:
  KeptCookiesTest() {
    WriteText(FirefoxRoot() + L"\\profiles.ini", "[Profile0]\nIsRelative=1\nPath=Profiles/abc.default\n");
  }
  ~KeptCookiesTest() override { }

  std::wstring Database(const Family& f) const {
    return f.browser == Browser::Firefox ? FirefoxRoot() + L"\\Profiles\\abc.default\\cookies.sqlite"
                                         : ChromeFolder() + L"\\Network\\Cookies";
  }
  // A new database of the family holding `sql` after its table.
  void Rebuild(const Family& f, const std::string& sql) {
    const std::wstring path = Database(f);
    if (env().Exists(path)) {
      ASSERT_EQ(files().RemoveFile(path), kOk);
    }
    BuildDatabase(path, "BEGIN;" + sql + "COMMIT;");  // one write to the disk, not one per row
  }
  std::vector<std::wstring> Scan(const Family& f) {
    errors_.Clear();
    context_.BeginOwnSection(17, 17);
    ScanBrowserSection(context_, ports, run_, f.browser, 17);
    return Paths();
  }
  // The notices posted since the last call.
  std::vector<std::wstring> NewNotices() {
    std::vector<std::wstring> all = observer.Notices();
    std::vector<std::wstring> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return fresh;
  }
  std::vector<std::uint8_t> Bytes(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(files().ReadFile(path, &bytes), kOk);
    return bytes;
  }

 private:
  std::size_t seen_ = 0;
};

// For each list size and family: the scan lists every cookie of a host that is not kept, the
// clean deletes exactly those, and neither leaves anything of the list in the browser's file.
TEST_F(KeptCookiesTest, ListsOfAnySizeKeepTheirHostsAndSubdomainsOnly) {
  for (std::size_t size : {0u, 1u, 2u, 993u, 994u, 5000u}) {
    const std::vector<std::wstring> list = KeepList(size);
    WriteCookieKeepList(reg(), list);
    ASSERT_EQ(ReadCookieKeepList(reg()).size(), size);
    for (const Family& f : kFamilies) {
      SCOPED_TRACE(std::string(f.name) + ", " + std::to_string(size) + " kept hosts");
      std::string rows = f.create;
      std::vector<std::wstring> listed;
      std::vector<std::string> kept;
      for (std::size_t i = 0; i < std::size(kCookies); ++i) {
        rows += f.insert(i, kCookies[i].host);
        if (size >= kCookies[i].kept_from) kept.push_back(kCookies[i].host);
        else listed.push_back(f.shown(i, kCookies[i].host));
      }
      Rebuild(f, rows);
      const std::wstring path = Database(f);
      NewNotices();

      const std::vector<std::uint8_t> before = Bytes(path);
      std::vector<std::wstring> shown = Scan(f);
      std::sort(shown.begin(), shown.end());
      std::sort(listed.begin(), listed.end());
      EXPECT_EQ(shown, listed);
      EXPECT_TRUE(Bytes(path) == before) << "the scan changed the database";

      EXPECT_TRUE(CleanBrowserSection(ports, run_, f.browser, 17, observer));
      const std::vector<std::wstring> notices = NewNotices();
      EXPECT_TRUE(notices.empty()) << ToUtf8(notices.front());
      EXPECT_EQ(Column(path, std::string("SELECT ") + f.host_column + " FROM " + f.table + " ORDER BY rowid"), kept);
      EXPECT_TRUE(Scan(f).empty());  // the clean took all the scan listed
      EXPECT_EQ(Count(path, "sqlite_master WHERE name LIKE '%kept%'"), 0);
    }
  }
  WriteCookieKeepList(reg(), {});
}

// A statement of a cookie clean that fails is a section not cleaned, and a scan that could not
// run its query says so; only a table this database does not have is passed over quietly.
TEST_F(KeptCookiesTest, FailingStatementsAreToldNotPassedAsClean) {
  struct Case {
    const char* name;
    const char* firefox;  // the database after the profile's own table was left out
    const char* chrome;
    const wchar_t* scan_says;  // "" for a scan that lists nothing and says nothing
    bool cleaned;
  };
  const Case cases[] = {
      {"no cookie table", "CREATE TABLE other (x);", "CREATE TABLE other (x);", L"", true},
      // A view can be read but not deleted from.
      {"a view", "CREATE VIEW moz_cookies AS SELECT 'x.test' AS host, 'n' AS name, '1' AS value, 0 AS isSecure;",
       "CREATE VIEW cookies AS SELECT 'x.test' AS host_key, '/' AS path, 0 AS expires_utc, 'n' AS name, '1' AS value;",
       L"", false},
      // A row that cannot be computed fails the query halfway.
      {"a failing row",
       "CREATE VIEW moz_cookies AS SELECT abs(-9223372036854775807 - 1) AS host, 'n' AS name, '1' AS value, 0 AS isSecure;",
       "CREATE VIEW cookies AS SELECT abs(-9223372036854775807 - 1) AS host_key, '/' AS path, 0 AS expires_utc, 'n' AS name,"
       " '1' AS value;",
       L"a query failed (integer overflow)", false},
  };
  for (std::size_t size : {0u, 1u}) {
    run_.Begin(KeepList(size));
    for (const Case& c : cases) {
      for (const Family& f : kFamilies) {
        SCOPED_TRACE(std::string(c.name) + ", " + f.name + ", " + std::to_string(size) + " kept hosts");
        Rebuild(f, f.browser == Browser::Firefox ? c.firefox : c.chrome);
        NewNotices();
        Scan(f);
        const std::vector<std::wstring> notices = NewNotices();
        if (*c.scan_says) {
          EXPECT_EQ(notices.size(), 1u);
          if (!notices.empty()) {
            EXPECT_NE(notices[0].find(c.scan_says), std::wstring::npos) << ToUtf8(notices[0]);
          }
        } else {
          EXPECT_TRUE(notices.empty()) << ToUtf8(notices.front());
        }
        std::vector<SkippedDatabase> skipped;
        EXPECT_EQ(CleanBrowserSection(ports, run_, f.browser, 17, &skipped), c.cleaned);
        EXPECT_EQ(skipped.size(), c.cleaned ? 0u : 1u);
        if (!skipped.empty()) {
          EXPECT_FALSE(skipped[0].reason.empty());
        }
      }
    }
  }
}

// While the browser holds its database, the kept hosts cannot be set up either: the scan says
// the database is locked and the clean leaves every cookie.
TEST_F(KeptCookiesTest, LockedDatabaseWithAKeepListIsSkippedAndSaid) {
  run_.Begin(KeepList(5000));
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    Rebuild(f, std::string(f.create) + f.insert(0, "badexample.org") + f.insert(1, "www.example.org"));
    NewNotices();
    {
      auto running_browser = env().HoldDatabaseLocked(Database(f));
      EXPECT_TRUE(Scan(f).empty());
      const std::vector<std::wstring> notices = NewNotices();
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_NE(notices[0].find(L"the database is locked"), std::wstring::npos) << ToUtf8(notices[0]);
      EXPECT_FALSE(CleanBrowserSection(ports, run_, f.browser, 17, observer));
    }
    EXPECT_EQ(Count(Database(f), f.table), 2);
  }
}

}  // namespace orvane_test
