// The Chrome cleaners on a classic profile (tables built with SQL as early Chrome made them)
// and on copies of databases that today's Chromium wrote (tests/fixtures, see
// scripts/make-browser-fixtures.sh), laid out as today's Chrome keeps them on Windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "cleaners/browser_sections.h"
#include "scan/browser_table.h"
#include "cleaners/chrome/chrome_cleaners.h"
#include "base/text.h"
#include "support/browser_test.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Early Chrome's history schema. "often" has three visits and a typed count, "once" has one visit,
// and "never" has none and is hidden. Segment 7 points at url 1.
const char kClassicHistory[] =
    "CREATE TABLE urls (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, visit_count INTEGER DEFAULT 0"
    " NOT NULL, typed_count INTEGER DEFAULT 0 NOT NULL, last_visit_time INTEGER NOT NULL, hidden INTEGER DEFAULT 0"
    " NOT NULL, favicon_id INTEGER DEFAULT 0 NOT NULL);"
    "CREATE TABLE visits (id INTEGER PRIMARY KEY, url INTEGER NOT NULL, visit_time INTEGER NOT NULL,"
    " from_visit INTEGER, transition INTEGER DEFAULT 0 NOT NULL, segment_id INTEGER, is_indexed BOOLEAN);"
    "CREATE TABLE visit_source (id INTEGER PRIMARY KEY, source INTEGER NOT NULL);"
    "CREATE TABLE segments (id INTEGER PRIMARY KEY, name VARCHAR, url_id INTEGER NON NULL);"
    "CREATE TABLE segment_usage (id INTEGER PRIMARY KEY, segment_id INTEGER NOT NULL, time_slot INTEGER NOT NULL,"
    " visit_count INTEGER DEFAULT 0 NOT NULL);"
    "INSERT INTO urls VALUES (1, 'http://often.example/', 'Often', 3, 1, 30, 0, 0),"
    " (2, 'http://once.example/', 'Once', 1, 0, 10, 0, 0), (3, 'http://never.example/', 'Never', 0, 0, 0, 1, 0);"
    "INSERT INTO visits (url, visit_time, from_visit, transition) VALUES (1, 10, 0, 1), (2, 11, 0, 0),"
    " (1, 20, 0, 1), (1, 30, 2, 0);"
    "INSERT INTO visit_source VALUES (1, 0);"
    "INSERT INTO segments VALUES (7, 'http://often.example/', 1);"
    "INSERT INTO segment_usage VALUES (1, 7, 100, 3);";
// One cookie on host H. creation_utc is its unique primary key.
const char kClassicCookies[] =
    "CREATE TABLE cookies (creation_utc INTEGER NOT NULL UNIQUE PRIMARY KEY, host_key TEXT NOT NULL, name TEXT"
    " NOT NULL, value TEXT NOT NULL, path TEXT NOT NULL, expires_utc INTEGER NOT NULL, secure INTEGER NOT NULL,"
    " httponly INTEGER NOT NULL, last_access_utc INTEGER NOT NULL);"
    "INSERT INTO cookies VALUES (1, 'H', 'sid', '1', '/', 99, 0, 0, 1);";
// Without autofill_profile_phones: the other statements still run.
const char kClassicWebData[] =
    "CREATE TABLE autofill (name VARCHAR, value VARCHAR, value_lower VARCHAR, pair_id INTEGER PRIMARY KEY,"
    " count INTEGER DEFAULT 1);"
    "CREATE TABLE autofill_dates (pair_id INTEGER DEFAULT 0, date_created INTEGER DEFAULT 0);"
    "CREATE TABLE credit_cards (guid VARCHAR PRIMARY KEY, name_on_card VARCHAR, expiration_month INTEGER,"
    " expiration_year INTEGER, card_number_encrypted BLOB, date_modified INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE autofill_profiles (guid VARCHAR PRIMARY KEY, company_name VARCHAR, address_line_1 VARCHAR,"
    " city VARCHAR, date_modified INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE autofill_profile_names (guid VARCHAR, first_name VARCHAR, middle_name VARCHAR, last_name VARCHAR);"
    "CREATE TABLE autofill_profile_emails (guid VARCHAR, email VARCHAR);"
    "INSERT INTO autofill VALUES ('q', 'shoes', 'shoes', 1, 2);"
    "INSERT INTO autofill_dates VALUES (1, 1300000000);"
    "INSERT INTO credit_cards (guid, name_on_card) VALUES ('c1', 'Ada Tester');"
    "INSERT INTO autofill_profiles (guid, company_name) VALUES ('p1', 'Acme');"
    "INSERT INTO autofill_profile_names VALUES ('p1', 'Ada', '', 'Tester');"
    "INSERT INTO autofill_profile_emails VALUES ('p1', 'ada@example.com');";

}  // namespace

// Fixture for the Chrome cleaners. Each scan goes through ScanBrowserSection and returns the
// listed paths; cleans go through CleanBrowserSection.
class ChromeCleanersTest : public BrowserTest {
 protected:
  // The cleaners name their files after the profile folder's own trailing backslash.
  std::wstring File(const std::wstring& name) const { return ChromeFolder() + L"\\\\" + name; }
  // Classic layout: lower-case file names at the profile root and no Network folder.
  void MakeClassicProfile() {
    BuildDatabase(ChromeFolder() + L"\\history", kClassicHistory);
    BuildDatabase(ChromeFolder() + L"\\cookies", kClassicCookies);
    BuildDatabase(ChromeFolder() + L"\\web data", kClassicWebData);
  }
  // Today's layout: Network\Cookies and the file names of a current Chrome. Each file named in
  // chrome-cache.txt is also written under Cache.
  void MakeTodaysProfile() {
    PutFixture(ChromeFolder() + L"\\History", "chrome-history.sqlite");
    PutFixture(ChromeFolder() + L"\\Network\\Cookies", "chrome-cookies.sqlite");
    PutFixture(ChromeFolder() + L"\\Web Data", "chrome-webdata.sqlite");
    for (const std::wstring& file : FixtureLines("chrome-cache.txt"))
      WriteText(ChromeFolder() + L"\\Cache\\" + file, "cached");
  }
  std::vector<std::wstring> ScanSection(int section) {
    // Cleared so the paths returned belong to this section only.
    errors_.Clear();
    context_.BeginOwnSection(section, section);  // as the scan driver does
    ScanBrowserSection(context_, ports, run_, Browser::Chrome, section);
    return Paths();
  }
};

TEST_F(ChromeCleanersTest, ClassicProfileSectionsListTheirTraces) {
  MakeClassicProfile();
  struct Case {
    int section;
    std::vector<std::wstring> expected;
  };
  // Section 20 lists the segment row (id 7, its url_id 1 shown as name) and the address with a
  // typed count (id 1). Section 21 lists one line per row of the six web-data tables.
  const Case cases[] = {
      {17, {L"hostkey - H path - / name - sid value - 1"}},
      // One problem per visit.
      {18, {L"http://often.example/", L"http://once.example/", L"http://often.example/", L"http://often.example/"}},
      {20, {L"id- 7 url - http://often.example/ name - 1 ", L"id- 1 url - http://often.example/ name - Often "}},
      {21, {L"auto fill value name - q, value -shoes", L"name on credit card - Ada Tester",
            L"date created - 1300000000", L"profile company name - Acme", L"profile first names - Ada",
            L"profile email - ada@example.com"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    EXPECT_EQ(ScanSection(c.section), c.expected);
    // The section's Found counter must equal the number of listed paths.
    EXPECT_EQ(counters_[c.section].Found.load(), static_cast<int>(c.expected.size()));
    if (!errors_.Count()) continue;
    // The title joins the section's label with browser and profile, checked on the first problem
    // only.
    EXPECT_EQ(errors_.At(0).ErrorTitle, SourceTitle(BrowserSectionLabel(c.section), L"Google Chrome, profile Default"));
    EXPECT_EQ(errors_.At(0).Section, c.section);
  }
  // No database was skipped, so there are no notices.
  EXPECT_TRUE(observer.Notices().empty());
}

TEST_F(ChromeCleanersTest, ClassicHistoryCleanKeepsOnlyUnvisitedAddresses) {
  MakeClassicProfile();
  const std::wstring history = ChromeFolder() + L"\\history";
  // Section 20 runs before 18, because after 18 only the unvisited address is left. Here all 3
  // addresses remain and only the typed counts are reset.
  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Chrome, 20, observer));  // typed addresses: the segments go, the addresses lose their typed count
  EXPECT_EQ(Count(history, "segments"), 0);
  EXPECT_EQ(Count(history, "urls WHERE typed_count > 0"), 0);
  EXPECT_EQ(Count(history, "urls"), 3);
  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Chrome, 18, observer));
  // Addresses with any visit are removed. "never" had none and stays.
  EXPECT_EQ(Column(history, "SELECT url FROM urls"), (std::vector<std::string>{"http://never.example/"}));
  for (const char* table : {"visits", "visit_source", "segments", "segment_usage"}) EXPECT_EQ(Count(history, table), 0) << table;
  for (int section : {17, 21}) ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Chrome, section, observer));
  EXPECT_EQ(Count(ChromeFolder() + L"\\cookies", "cookies"), 0);
  for (const char* table : {"autofill", "autofill_dates", "credit_cards", "autofill_profiles", "autofill_profile_names",
                            "autofill_profile_emails"})
    EXPECT_EQ(Count(ChromeFolder() + L"\\web data", table), 0) << table;
  // Every section scans empty after its clean.
  for (int section : {17, 18, 20, 21}) EXPECT_TRUE(ScanSection(section).empty()) << section;
}

TEST_F(ChromeCleanersTest, TodaysProfileFromTheRealBrowser) {
  MakeTodaysProfile();
  const std::wstring base = L"http://127.0.0.1:47913/";
  // Three cookies, all shown with an empty value.
  EXPECT_EQ(ScanSection(17), (std::vector<std::wstring>{L"hostkey - 127.0.0.1 path - / name - last value - ",
                                                         L"hostkey - 127.0.0.1 path - / name - sid value - ",
                                                         L"hostkey - 127.0.0.1 path - / name - theme value - "}));
  // One problem per visit, in the order SQLite joins the tables.
  std::vector<std::wstring> visits = ScanSection(18);
  std::sort(visits.begin(), visits.end());
  EXPECT_EQ(visits, (std::vector<std::wstring>{base, base, base, base, base + L"page2", base + L"page2",
                                               base + L"search?q=shoes&email=tester%40example.com",
                                               base + L"typed"}));
  EXPECT_EQ(ScanSection(20), (std::vector<std::wstring>{L"id- 1 url - http://127.0.0.1/ name - 1 ",
                                                         L"id- 2 url - http://127.0.0.1/typed name - 3 ",
                                                         L"id- 1 url - " + base + L" name - Orvane test home ",
                                                         L"id- 3 url - " + base + L"typed name - Typed page "}));
  EXPECT_EQ(ScanSection(21), (std::vector<std::wstring>{L"auto fill value name - email, value -tester@example.com",
                                                         L"auto fill value name - q, value -shoes",
                                                         L"name on credit card - Ada Tester", L"profile address - Ada",
                                                         L"profile address - ada@example.com"}));
  // Section 19 is the cache. It lists every file of chrome-cache.txt, with the doubled backslash
  // that follows the profile folder.
  const std::vector<std::wstring> cache = ScanSection(19);
  std::vector<std::wstring> expected_cache;
  for (const std::wstring& file : FixtureLines("chrome-cache.txt")) expected_cache.push_back(ChromeFolder() + L"\\\\Cache\\" + file);
  std::vector<std::wstring> sorted = cache;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected_cache.begin(), expected_cache.end());
  EXPECT_EQ(sorted, expected_cache);  // each file exactly once, Cache_Data included
  EXPECT_TRUE(observer.Notices().empty());

  // All five sections are cleaned, then each must scan empty.
  for (int section = 17; section <= 21; ++section) EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::Chrome, section, observer)) << section;
  for (int section = 17; section <= 21; ++section) EXPECT_TRUE(ScanSection(section).empty()) << section;
  const std::wstring history = ChromeFolder() + L"\\History";
  for (const char* table : {"keyword_search_terms", "visited_links", "content_annotations", "context_annotations",
                            "clusters", "urls WHERE typed_count > 0"})
    EXPECT_EQ(Count(history, table), 0) << table;
  const std::wstring web_data = ChromeFolder() + L"\\Web Data";
  for (const char* table : {"addresses", "address_type_tokens", "autocomplete", "credit_cards"})
    EXPECT_EQ(Count(web_data, table), 0) << table;
  // The Cache folder itself stays; only what it held is removed.
  EXPECT_TRUE(env().Exists(ChromeFolder() + L"\\Cache"));
  EXPECT_FALSE(env().Exists(ChromeFolder() + L"\\Cache\\Cache_Data\\index-dir"));
}

TEST_F(ChromeCleanersTest, LockedDatabaseIsSkippedAndSaid) {
  MakeTodaysProfile();
  const std::wstring cookies = ChromeFolder() + L"\\Network\\Cookies";
  {
    // While the lock is held, the scan lists nothing and gives exactly one notice, naming browser,
    // profile and the locked file.
    auto running_browser = env().HoldDatabaseLocked(cookies);
    EXPECT_TRUE(ScanSection(17).empty());
    ASSERT_EQ(observer.Notices().size(), 1u);
    EXPECT_NE(observer.Notices()[0].find(L"Google Chrome, profile Default: skipped "), std::wstring::npos);
    EXPECT_NE(observer.Notices()[0].find(L"Network\\Cookies: the database is locked"), std::wstring::npos)
        << ToUtf8(observer.Notices()[0]);
    std::vector<SkippedDatabase> skipped;
    // The clean reports the same database as skipped and returns false.
    EXPECT_FALSE(CleanBrowserSection(ports, run_, Browser::Chrome, 17, &skipped));
    EXPECT_EQ(skipped.size(), 1u);
  }
  // All 3 cookies survive once the lock is released.
  EXPECT_EQ(Count(cookies, "cookies"), 3);
}

TEST_F(ChromeCleanersTest, StrayHistoryRoutinesUseTheChromeFolder) {
  MakeClassicProfile();
  WriteText(ChromeFolder() + L"\\History.dat", "old");
  // The cookies cleaner is driven directly here, outside CleanBrowserSection, and its item list is
  // inspected after Scan.
  chrome_cookies cookies(ports, run_);
  cookies.Scan(true);
  // The listing matches "History" itself: the history database, not History.dat.
  ASSERT_EQ(cookies.Items.size(), 1u);
  EXPECT_TRUE(EqualsNoCase(cookies.Items[0], ChromeFolder() + L"\\history"));
  EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::Chrome, 17, observer));
  // Cleaning section 17 removes History.dat but keeps the history database.
  EXPECT_FALSE(env().Exists(ChromeFolder() + L"\\History.dat"));
  EXPECT_TRUE(env().Exists(ChromeFolder() + L"\\history"));
}

TEST_F(ChromeCleanersTest, FixedTexts) {
  chrome_cache cache(ports, run_);
  chrome_history history(ports, run_);
  chrome_cookies cookies(ports, run_);
  chrome_typedurl typed(ports, run_);
  chrome_autocomplete autocomplete(ports, run_);
  EXPECT_EQ(cache.Name, L"chrome Cache");
  EXPECT_EQ(cache.ProcessName, L"chrome.exe");
  EXPECT_EQ(history.Description, L"Removes chrome history records");
  // The cookies cleaner carries an empty browser name.
  EXPECT_EQ(cookies.BrowserName, L"");
  EXPECT_EQ(typed.Name, L"chrome typedurl");
  EXPECT_EQ(autocomplete.Description, L"Removes chrome autocomplete");
}

}  // namespace orvane_test
