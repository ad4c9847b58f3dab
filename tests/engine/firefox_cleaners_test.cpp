// The Firefox cleaners on a classic profile (tables built with SQL as early Firefox made them)
// and on copies of databases that today's Firefox wrote (tests/fixtures, see
// scripts/make-browser-fixtures.sh): what each section lists, what a clean removes and keeps.
#include <gtest/gtest.h>

#include <atomic>

#include "cleaners/browser_sections.h"
#include "cleaners/firefox/firefox_cleaners.h"
#include "cleaners/folder_walk.h"
#include "scan/error.h"
#include "support/browser_test.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Five places, each with its own role in the tests. Place 1 is visited only. Place 2 is visited
// and typed, and has an input-history row. Place 3 is only bookmarked. Place 4 is bookmarked,
// typed and visited. Place 5 has neither visits nor a bookmark. So history (18) lists 1, 2 and 4,
// and typed addresses (20) list 2, 4 and the input row of 2.
const char kClassicPlaces[] =
    "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR,"
    " visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL,"
    " favicon_id INTEGER, frecency INTEGER DEFAULT -1 NOT NULL);"
    "CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER,"
    " visit_date INTEGER, visit_type INTEGER, session INTEGER);"
    "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,"
    " position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, dateAdded INTEGER,"
    " lastModified INTEGER);"
    "CREATE TABLE moz_inputhistory (place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL, use_count INTEGER,"
    " PRIMARY KEY (place_id, input));"
    "INSERT INTO moz_places (id, url, title, visit_count, typed) VALUES"
    " (1, 'http://news.example/', 'News', 2, 0), (2, 'http://shop.example/', NULL, 1, 1),"
    " (3, 'http://kept.example/', 'Bookmarked', 0, 0), (4, 'http://mark.example/', 'Typed mark', 1, 1),"
    " (5, 'http://left.example/', NULL, 0, 0);"
    "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES (1, 1, 1), (1, 2, 1), (2, 3, 2), (4, 4, 2);"
    "INSERT INTO moz_bookmarks (id, type, fk, parent, title) VALUES (1, 2, NULL, 0, 'root'), (2, 1, 3, 1, 'Kept'),"
    " (3, 1, 4, 1, 'Mark');"
    "INSERT INTO moz_inputhistory VALUES (2, 'sho', 1);";
// Two cookies, one of them with a NULL value. The cookie listing shows only host and name, so the
// NULL value never reaches the expected text.
const char kClassicCookies[] =
    "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, name TEXT, value TEXT, host TEXT, path TEXT,"
    " expiry INTEGER, lastAccessed INTEGER, isSecure INTEGER, isHttpOnly INTEGER);"
    "INSERT INTO moz_cookies (name, value, host, path, isSecure) VALUES ('sid', '1', 'H', '/', 0),"
    " ('pref', NULL, '.example.org', '/', 1);";
// The percent sequence must come back verbatim in the listing. The last value is raw UTF-8 bytes,
// and section 21 must turn them into the matching wide characters.
const char kClassicForms[] =
    "CREATE TABLE moz_formhistory (id INTEGER PRIMARY KEY, fieldname TEXT NOT NULL, value TEXT NOT NULL,"
    " timesUsed INTEGER, firstUsed INTEGER, lastUsed INTEGER);"
    "INSERT INTO moz_formhistory (fieldname, value) VALUES ('q', 'shoes'), ('email', 'a%sb@example.com'),"
    " ('city', 'Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC');";

}  // namespace

// Builds Firefox profiles under the test's roaming and local roots. ScanSection runs one browser
// section into the fixture's error list and returns the paths it listed.
class FirefoxCleanersTest : public BrowserTest {
 protected:
  // Matches the relative Path "Profiles/abc.default" that both profiles.ini variants write, with
  // the slash turned into a backslash.
  std::wstring Profile() const { return FirefoxRoot() + L"\\Profiles\\abc.default"; }
  // The local-data twin of the profile, where the cache2 folder is expected.
  std::wstring LocalProfile() const { return Local() + L"\\Mozilla\\Firefox\\Profiles\\abc.default"; }
  // Writes only the classic single-entry profiles.ini. Databases are added by the callers, so a
  // profile may have none.
  void UseProfile() {
    WriteText(FirefoxRoot() + L"\\profiles.ini", "[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/abc.default\n");
  }
  // Builds each database from SQL, so the schemas are the old ones rather than a real browser's.
  void MakeClassicProfile() {
    UseProfile();
    BuildDatabase(Profile() + L"\\places.sqlite", kClassicPlaces);
    BuildDatabase(Profile() + L"\\cookies.sqlite", kClassicCookies);
    BuildDatabase(Profile() + L"\\formhistory.sqlite", kClassicForms);
  }
  // Today's profile layout: profiles.ini with an Install section, databases the real browser wrote.
  void MakeTodaysProfile() {
    // The Install section's Default and Profile0 name the same folder, so discovery must still
    // yield just one profile.
    WriteText(FirefoxRoot() + L"\\profiles.ini",
              "[Install308046B0AF4A39CB]\nDefault=Profiles/abc.default\nLocked=1\n\n"
              "[Profile0]\nName=default-release\nIsRelative=1\nPath=Profiles/abc.default\n\n"
              "[General]\nStartWithLastProfile=1\nVersion=2\n");
    // Copies the recorded databases, so listings and cleans meet today's schema with its extra
    // tables and columns.
    PutFixture(Profile() + L"\\places.sqlite", "firefox-places.sqlite");
    PutFixture(Profile() + L"\\cookies.sqlite", "firefox-cookies.sqlite");
    PutFixture(Profile() + L"\\formhistory.sqlite", "firefox-formhistory.sqlite");
    // Each fixture line is a cache2-relative file name. Only the presence of the file matters, not
    // its contents.
    for (const std::wstring& file : FixtureLines("firefox-cache2.txt"))
      WriteText(LocalProfile() + L"\\cache2\\" + file, "cached");
  }
  // Clears the errors first, so the returned paths come from this section alone. With ahead set,
  // the section may take a listing made earlier on another thread.
  std::vector<std::wstring> ScanSection(int section, SectionListingAhead* ahead = nullptr) {
    errors_.Clear();
    context_.BeginOwnSection(section, section);  // as the scan driver does
    ScanBrowserSection(context_, ports, run_, Browser::Firefox, section, ahead);
    return Paths();
  }
};

TEST_F(FirefoxCleanersTest, ClassicProfileSectionsListTheirTraces) {
  MakeClassicProfile();
  struct Case {
    int section;
    std::vector<std::wstring> expected;
  };
  // Sections 17 to 21 stand for cookies, history, cache, typed addresses and autocomplete. This
  // profile has no cache, so 19 is not checked.
  const Case cases[] = {
      {17, {L"profile host - H , name - sid", L"profile host - .example.org , name - pref"}},
      // Only visited addresses: the bookmark-only and the unvisited rows are no history.
      {18, {L"http://news.example/", L"http://shop.example/", L"http://mark.example/"}},
      // A NULL title shows as empty text.
      {20, {L"profile fieldname - http://shop.example/ value -",
            L"profile fieldname - http://mark.example/ value -Typed mark",
            L"profile fieldname - http://shop.example/ value -sho"}},
      {21, {L"profile fieldname - q value -shoes", L"profile fieldname - email value -a%sb@example.com",
            L"profile fieldname - city value -Z\u00FCrich \u6771\u4EAC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    EXPECT_EQ(ScanSection(c.section), c.expected);
    // The section's Found counter must equal the number of problems it added. Each section runs
    // once here, so the counters do not accumulate.
    EXPECT_EQ(counters_[c.section].Found.load(), static_cast<int>(c.expected.size()));
  }
  // ScanSection clears the errors on each call, so only section 21's problems are left. This
  // checks how the first one was filled in.
  ASSERT_GT(errors_.Count(), 0u);
  const CError& e = errors_.At(0);
  EXPECT_EQ(e.Section, 21);
  EXPECT_EQ(e.ErrorType, static_cast<std::int32_t>(ErrorType::File));
  EXPECT_EQ(e.ErrorTitle, L"Autocomplete (Firefox, profile abc.default)");
  EXPECT_EQ(e.Reason, L"The target file for profile fieldname - q value -shoes file");
}

// Order matters. Cleaning typed addresses first removes place 2 with its visits and input history.
// Place 4, which is bookmarked, only loses its typed mark. The history clean then drops every
// visit and the unbookmarked places 1 and 5.
TEST_F(FirefoxCleanersTest, ClassicCleansLeaveNoListedTraceAndKeepBookmarks) {
  MakeClassicProfile();
  const std::wstring places = Profile() + L"\\places.sqlite";

  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, 20, observer));  // typed addresses
  // Place 2 is gone. Places 3, 4 and 5 stay because the typed clean removes only typed places that
  // no bookmark holds.
  EXPECT_EQ(Column(places, "SELECT url FROM moz_places ORDER BY id"),
            (std::vector<std::string>{"http://news.example/", "http://kept.example/", "http://mark.example/",
                                      "http://left.example/"}));
  EXPECT_EQ(Count(places, "moz_places WHERE typed >= 1"), 0);  // the bookmarked one only lost its mark
  EXPECT_EQ(Count(places, "moz_historyvisits WHERE place_id = 2"), 0);
  EXPECT_EQ(Count(places, "moz_inputhistory"), 0);

  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, 18, observer));  // history
  EXPECT_EQ(Count(places, "moz_historyvisits"), 0);
  EXPECT_EQ(Column(places, "SELECT url FROM moz_places ORDER BY id"),
            (std::vector<std::string>{"http://kept.example/", "http://mark.example/"}));
  EXPECT_EQ(Count(places, "moz_bookmarks"), 3);
  // An empty freelist after the deletes shows the history clean compacted the file.
  EXPECT_EQ(Count(places, "pragma_freelist_count WHERE freelist_count > 0"), 0);  // vacuumed

  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, 17, observer));
  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, 21, observer));
  // After all four cleans, a new scan of each section must list nothing it listed before.
  for (int section : {17, 18, 20, 21}) {
    SCOPED_TRACE(section);
    EXPECT_TRUE(ScanSection(section).empty());
  }
}

TEST_F(FirefoxCleanersTest, TodaysProfileFromTheRealBrowser) {
  MakeTodaysProfile();
  // Every address in the recorded databases starts with this base, so the expected URLs are built
  // from it.
  const std::wstring base = L"http://127.0.0.1:47913/";
  EXPECT_EQ(ScanSection(17), (std::vector<std::wstring>{L"profile host - 127.0.0.1 , name - theme",
                                                         L"profile host - 127.0.0.1 , name - sid",
                                                         L"profile host - 127.0.0.1 , name - last"}));
  EXPECT_EQ(ScanSection(18), (std::vector<std::wstring>{base, base + L"page2",
                                                         base + L"search?q=shoes&email=tester%40example.com",
                                                         base + L"typed"}));
  EXPECT_EQ(ScanSection(20), (std::vector<std::wstring>{L"profile fieldname - " + base + L"typed value -Typed page"}));
  EXPECT_EQ(ScanSection(21), (std::vector<std::wstring>{L"profile fieldname - q value -shoes",
                                                         L"profile fieldname - email value -tester@example.com"}));
  // The cache lists one path per fixture line, under the local profile's cache2 folder.
  std::vector<std::wstring> cache = ScanSection(19);
  ASSERT_EQ(cache.size(), FixtureLines("firefox-cache2.txt").size());
  EXPECT_EQ(cache[0].rfind(LocalProfile() + L"\\cache2\\", 0), 0u) << ToUtf8(cache[0]);
  // No notice means every recorded database was opened and read.
  EXPECT_TRUE(observer.Notices().empty());

  const std::wstring places = Profile() + L"\\places.sqlite";
  const long long bookmarks = Count(places, "moz_bookmarks");
  // Cleans sections 17 to 21 in number order, the cache included.
  for (int section = 17; section <= 21; ++section) EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, section, observer)) << section;
  for (int section = 17; section <= 21; ++section) EXPECT_TRUE(ScanSection(section).empty()) << section;
  // The browser's own bookmarks and the places they use are untouched.
  EXPECT_EQ(Count(places, "moz_bookmarks"), bookmarks);
  // The four places that remain are all still referenced, which is what a non-zero foreign_count
  // counts.
  EXPECT_EQ(Count(places, "moz_places"), 4);
  EXPECT_EQ(Count(places, "moz_places WHERE foreign_count > 0"), 4);
  // The origin row of the visited host must go with its history.
  EXPECT_EQ(Count(places, "moz_origins WHERE host = '127.0.0.1:47913'"), 0);
  // The cache clean removes the entries folder itself, not only the files in it.
  EXPECT_FALSE(env().Exists(LocalProfile() + L"\\cache2\\entries"));
}

// A section listed ahead, on another thread, gives the scan the same problems as its own
// listing; a section not listed ahead, or whose listing was cancelled, is listed by the scan.
TEST_F(FirefoxCleanersTest, SectionsListedAheadGiveTheSameProblems) {
  MakeTodaysProfile();
  std::vector<SectionOfBrowser> order;
  for (int section = 17; section <= 21; ++section) order.push_back({section, Browser::Firefox});
  std::vector<std::vector<std::wstring>> own;
  for (const SectionOfBrowser& pair : order) own.push_back(ScanSection(pair.section));
  // Index 2 is section 19, because the order starts at 17.
  ASSERT_FALSE(own[2].empty()) << "the cache lists files";

  SectionListingAhead ahead;
  // Starts listing every section of the order on another thread. Each ScanSection call below must
  // take that listing instead of reading the files again.
  ahead.Start(ports, run_, order);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(ScanSection(order[i].section, &ahead), own[i]) << i;
  // A listing made ahead is handed out only once. A second scan of section 19 lists the cache
  // itself and still finds the same files.
  EXPECT_EQ(ScanSection(19, &ahead), own[2]) << "taken once; then the scan lists it itself";

  // A listing made for Chrome's section 19 must not be used for Firefox's section 19.
  ahead.Start(ports, run_, {{19, Browser::Chrome}});
  EXPECT_EQ(ScanSection(19, &ahead), own[2]) << "another browser's listing is not this one's";
  // A cancelled listing gives nothing, so the scan lists section 18 itself.
  ahead.Start(ports, run_, order);
  ahead.Cancel();
  EXPECT_EQ(ScanSection(18, &ahead), own[1]);
}

// With sections 17 to 21 all selected, only the cache section 19 is listed ahead. There is one
// entry per browser, in the order the browsers were given.
TEST(ListingAheadOrderTest, EverySelectedBrowsersCacheWhenTheCacheIsScanned) {
  SectionFlags flags{};
  for (int s = 17; s <= 21; ++s) flags[static_cast<std::size_t>(s)] = true;
  const std::vector<SectionOfBrowser> order = ListingAheadOrder(flags, {Browser::Firefox, Browser::Chrome});
  ASSERT_EQ(order.size(), 2u);
  EXPECT_TRUE(order[0].section == 19 && order[0].browser == Browser::Firefox);
  EXPECT_TRUE(order[1].section == 19 && order[1].browser == Browser::Chrome);
  // Without the cache section, nothing is listed ahead, even though the other sections stay
  // selected.
  flags[19] = false;
  EXPECT_TRUE(ListingAheadOrder(flags, {Browser::Firefox, Browser::Chrome}).empty());
}

TEST_F(FirefoxCleanersTest, LockedDatabaseIsSkippedAndSaid) {
  MakeTodaysProfile();
  const std::wstring places = Profile() + L"\\places.sqlite";
  {
    // Holds places.sqlite locked until the end of this block, as a running browser would.
    auto running_browser = env().HoldDatabaseLocked(places);
    // The locked database adds no problems. Instead it posts one notice with the profile name and
    // the path.
    EXPECT_TRUE(ScanSection(18).empty());
    ASSERT_EQ(observer.Notices().size(), 1u);
    EXPECT_EQ(observer.Notices()[0], L"Firefox, profile abc.default: skipped " + places +
                                     L": the database is locked, most likely because the browser is running");

    std::vector<SkippedDatabase> skipped;
    // This overload collects skipped databases instead of posting notices. It returns false,
    // because the section was not fully cleaned.
    EXPECT_FALSE(CleanBrowserSection(ports, run_, Browser::Firefox, 18, &skipped));
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].path, places);
    // The observer overload reports the same lock as a second notice.
    EXPECT_FALSE(CleanBrowserSection(ports, run_, Browser::Firefox, 20, observer));  // posts its notice too
    EXPECT_EQ(observer.Notices().size(), 2u);
    // Cookies live in their own file, which is not locked, so their clean succeeds.
    EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, 17, observer));   // other databases are not held
  }
  // Once the lock is released, the recorded six visits are intact, and history lists its four
  // addresses again.
  EXPECT_EQ(Count(places, "moz_historyvisits"), 6);  // nothing was lost or half-done
  EXPECT_EQ(ScanSection(18).size(), 4u);
}

// Uses the old Cache folder in both the roaming and the local profile. There is no cache2 folder
// here.
TEST_F(FirefoxCleanersTest, CacheWalkSkipsSystemFilesAndKeepsTheTopFolder) {
  UseProfile();
  const std::wstring cache = Profile() + L"\\Cache\\";
  const std::wstring local = LocalProfile() + L"\\Cache\\";
  WriteText(cache + L"_CACHE_MAP_", "m");
  WriteText(cache + L"0\\A1\\B2C3d01", "entry");
  WriteText(cache + L"system.bin", "s");
  WriteText(cache + L"offline.bin", "o");
  files().SetAttributes(cache + L"system.bin", kAttrSystem);
  files().SetAttributes(cache + L"offline.bin", kAttrOffline);
  WriteText(local + L"index", "i");
  // Wine keeps no offline attribute; there the file is an ordinary one and goes with the rest.
  const bool offline_kept = (files().GetAttributes(cache + L"offline.bin") & kAttrOffline) != 0;
  if (!IsWin32Env()) {
    EXPECT_TRUE(offline_kept);
  }
  // Drops the file where the attribute did not hold, so the expected Items list below is the same
  // on both platforms.
  if (!offline_kept) files().RemoveFile(cache + L"offline.bin");

  firefox_cache cleaner(ports, run_);
  cleaner.Scan(false);
  // The system file and the offline file are not listed. Roaming entries come before the local
  // one.
  EXPECT_EQ(cleaner.Items, (std::vector<std::wstring>{cache + L"_CACHE_MAP_", cache + L"0\\A1\\B2C3d01",
                                                       local + L"index"}));
  // Scanning fills Items only. DisplayItems stays empty until FillDisplayList copies them over.
  EXPECT_TRUE(cleaner.DisplayItems.empty());
  cleaner.FillDisplayList();
  EXPECT_EQ(cleaner.DisplayItems, cleaner.Items);

  cleaner.Clean();
  EXPECT_TRUE(cleaner.Skipped.empty());
  EXPECT_FALSE(env().Exists(cache + L"_CACHE_MAP_"));
  // The emptied subfolder 0 is removed along with its file.
  EXPECT_FALSE(env().Exists(cache + L"0"));
  EXPECT_TRUE(env().Exists(cache + L"system.bin"));
  EXPECT_EQ(env().Exists(cache + L"offline.bin"), offline_kept);
  // The local Cache folder stays, but its contents go.
  EXPECT_TRUE(env().Exists(local));
  EXPECT_FALSE(env().Exists(local + L"index"));
  // Clears the attributes so the fixture can delete the files afterwards.
  files().SetAttributes(cache + L"system.bin", kAttrNormal);
  files().SetAttributes(cache + L"offline.bin", kAttrNormal);
}

// The clean says which files it deleted, so that a repair need not look at each one again:
// never one it could not delete.
TEST_F(FirefoxCleanersTest, CacheFileThatCannotBeDeletedMakesTheCleanFail) {
  UseProfile();
  const std::wstring stuck = LocalProfile() + L"\\cache2\\entries\\ABCDEF";
  const std::wstring gone = LocalProfile() + L"\\cache2\\entries\\012345";
  WriteText(stuck, "in use");
  WriteText(gone, "old");
  // The read-only attribute makes this file fail to delete.
  files().SetAttributes(stuck, kAttrReadOnly);
  std::vector<SkippedDatabase> skipped;
  std::vector<std::wstring> removed;
  // The arguments are the skipped list, no stop flag, and the list of removed files.
  EXPECT_FALSE(CleanBrowserSection(ports, run_, Browser::Firefox, 19, &skipped, nullptr, &removed));
  ASSERT_EQ(skipped.size(), 1u);
  // The skip names the cache2 folder of the profile, not the one file that stayed.
  EXPECT_EQ(skipped[0].path, LocalProfile() + L"\\cache2\\");
  EXPECT_TRUE(env().Exists(stuck));
  EXPECT_FALSE(env().Exists(gone));
  // Only the file that was actually deleted is reported as removed.
  EXPECT_EQ(removed, std::vector<std::wstring>{gone});
  files().SetAttributes(stuck, kAttrNormal);
}

// A stopped repair ends the cache clean before its next file: what is left is not clean.
TEST_F(FirefoxCleanersTest, AStoppedCacheCleanDeletesNoMoreAndIsNotComplete) {
  UseProfile();
  const std::wstring entry = LocalProfile() + L"\\cache2\\entries\\ABCDEF";
  WriteText(entry, "entry");
  // The stop flag is already set when the clean starts, so not a single file is deleted.
  const std::atomic<bool> stop{true};
  std::vector<SkippedDatabase> skipped;
  EXPECT_FALSE(CleanBrowserSection(ports, run_, Browser::Firefox, 19, &skipped, &stop));
  EXPECT_TRUE(env().Exists(entry));
  // The unfinished cache is reported as skipped, so the section does not count as clean.
  EXPECT_FALSE(skipped.empty());
}

TEST_F(FirefoxCleanersTest, StrayHistoryIsListedNotReportedAndDeletedByCleans) {
  MakeClassicProfile();
  // History.dat is a stray file that sits next to the classic databases.
  WriteText(Profile() + L"\\History.dat", "old");
  firefox_cookies cookies(ports, run_);
  cookies.Scan(true);
  // The cookies cleaner lists the stray file in Items. DisplayItems already holds two entries
  // after this scan.
  EXPECT_EQ(cookies.Items, (std::vector<std::wstring>{Profile() + L"\\History.dat"}));
  EXPECT_EQ(cookies.DisplayItems.size(), 2u);
  std::vector<std::wstring> copied;
  cookies.CopyItems(copied);
  EXPECT_EQ(copied, cookies.Items);
  // After CopyItems, DisplayItems matches Items, replacing the two entries seen before.
  EXPECT_EQ(cookies.DisplayItems, cookies.Items);

  // The cache clean leaves the stray file alone. The autocomplete clean (21) deletes it.
  EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, 19, observer));  // the cache clean leaves it
  EXPECT_TRUE(env().Exists(Profile() + L"\\History.dat"));
  EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, 21, observer));
  EXPECT_FALSE(env().Exists(Profile() + L"\\History.dat"));
}

TEST_F(FirefoxCleanersTest, MissingDatabasesAreNeitherListedNorCreated) {
  UseProfile();
  // The profile folder exists but holds no database.
  WriteText(Profile() + L"\\prefs.js", "");
  for (int section = 17; section <= 21; ++section) {
    EXPECT_TRUE(ScanSection(section).empty()) << section;
    // A missing database is neither a problem nor a failure, and no notice is posted.
    EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, section, observer)) << section;
  }
  // Cleaning must not open a missing database in a way that creates it.
  EXPECT_FALSE(env().Exists(Profile() + L"\\places.sqlite"));
  EXPECT_FALSE(env().Exists(Profile() + L"\\cookies.sqlite"));
  EXPECT_TRUE(observer.Notices().empty());
}

TEST_F(FirefoxCleanersTest, DamagedDatabaseIsSaidNotSilentlyPassed) {
  UseProfile();
  // A file of 4096 'x' bytes is not a readable SQLite database.
  WriteText(Profile() + L"\\cookies.sqlite", std::string(4096, 'x'));
  EXPECT_TRUE(ScanSection(17).empty());
  ASSERT_EQ(observer.Notices().size(), 1u);
  EXPECT_NE(observer.Notices()[0].find(L"cannot be read"), std::wstring::npos) << ToUtf8(observer.Notices()[0]);
  // The damaged file makes the clean fail rather than pass as clean.
  EXPECT_FALSE(CleanBrowserSection(ports, run_, Browser::Firefox, 17, observer));
}

TEST_F(FirefoxCleanersTest, StoppedScanAddsNothing) {
  MakeClassicProfile();
  // A scan with Running at zero must add no problems and count none.
  context_.Running.store(0);
  EXPECT_TRUE(ScanSection(17).empty());
  EXPECT_EQ(counters_[17].Found.load(), 0);
}

TEST_F(FirefoxCleanersTest, FixedTexts) {
  struct Case {
    std::unique_ptr<firefox_base> cleaner;
    const wchar_t* name;
    const wchar_t* process;
  };
  // The cookies cleaner has no process name. Autocomplete and typed addresses share the History
  // name.
  Case cases[] = {{std::make_unique<firefox_cache>(ports, run_), L"Firefox Cache", L"firefox.exe"},
                  {std::make_unique<firefox_history>(ports, run_), L"Firefox History", L"firefox.exe"},
                  {std::make_unique<firefox_cookies>(ports, run_), L"Firefox Cookies", L""},
                  {std::make_unique<firefox_autocompletelist>(ports, run_), L"Firefox History", L"firefox.exe"},
                  {std::make_unique<firefox_typedurl>(ports, run_), L"Firefox History", L"firefox.exe"}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.cleaner->Name, c.name);
    EXPECT_EQ(c.cleaner->ProcessName, c.process);
  }
  EXPECT_EQ(cases[2].cleaner->Description, L"Removes Firefox cookies");
  EXPECT_EQ(cases[0].cleaner->Description, L"Clears the Firefox cache");
}

}  // namespace orvane_test
