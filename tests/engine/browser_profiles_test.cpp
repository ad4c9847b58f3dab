// Every profile of every browser: the Chromium family found through each browser's "Local
// State" (an Edge and an Opera laid out from the Chromium fixtures), a second Firefox profile,
// titles and notices naming browser and profile, and the cookie keep list in both families.
#include <gtest/gtest.h>

#include <map>

#include "cleaners/browser_sections.h"
#include "cleaners/chrome/chrome_profile.h"
#include "cleaners/chrome/local_state.h"
#include "core/cookie_keep_list.h"
#include "core/browser_selection.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "scan/browser_table.h"
#include "support/browser_test.h"
#include "ui/console/console_app.h"

namespace orvane_test {
using namespace orvane;

// Fixture for the profile tests on top of BrowserTest. It adds an Opera folder, a way to lay out a
// Chromium profile from the fixtures, a one-section scan counted by title, and helpers that add
// cookie hosts and read them back for the keep-list tests.
class BrowserProfilesTest : public BrowserTest {
 protected:
  ~BrowserProfilesTest() override { }

  // Opera keeps one profile in this folder itself, so its problems carry the folder's own name, as
  // in "Internet Cookie (Opera, profile Opera Stable)" below.
  std::wstring OperaFolder() const { return Roaming() + L"\\Opera Software\\Opera Stable"; }
  // Copies the History and Network\Cookies fixtures into the folder. The cookies fixture holds
  // three cookies, which is why each profile later counts 3 cookie problems and 3 rows when it is
  // left alone.
  void PutChromiumProfile(const std::wstring& folder) {
    PutFixture(folder + L"\\History", "chrome-history.sqlite");
    PutFixture(folder + L"\\Network\\Cookies", "chrome-cookies.sqlite");
  }
  // Problems of a section run, counted by title.
  std::map<std::wstring, int> ScanTitles(Browser browser, int section) {
    // Cleared first, so the map counts only the problems of this call and not those of an earlier
    // scan in the same test.
    errors_.Clear();
    // Opens the section in the context before scanning, in the same order the scan driver uses.
    context_.BeginOwnSection(section, section);
    ScanBrowserSection(context_, ports, run_, browser, section);
    std::map<std::wstring, int> titles;
    // Titles name both browser and profile, so each key of the map stands for one profile, and its
    // value is that profile's number of problems.
    for (std::size_t i = 0; i < errors_.Count(); ++i) ++titles[errors_.At(i).ErrorTitle];
    return titles;
  }
  // Adds copies of the database's first cookie under other hosts.
  void AddCookieHosts(const std::wstring& path, bool firefox, const std::vector<std::string>& hosts) {
    for (const std::string& host : hosts) {
      // The counter lives in the fixture, so successive calls in one test get 1000, 1001, 1002 and
      // so on. Each added row therefore gets a key that differs from the fixture's rows and from
      // each other.
      const std::string n = std::to_string(1000 + added_++);
      // Copies the first cookie into a temporary table, changes only its key and host, and inserts
      // it back. The new cookie keeps every other column of the fixture's cookie. Firefox rows
      // change id; Chromium rows shift creation_utc by n.
      Exec(path, firefox ? "CREATE TEMP TABLE t AS SELECT * FROM moz_cookies LIMIT 1;"
                           "UPDATE t SET id = " + n + ", host = '" + host + "';"
                           "INSERT INTO moz_cookies SELECT * FROM t;"
                         : "CREATE TEMP TABLE t AS SELECT * FROM cookies LIMIT 1;"
                           "UPDATE t SET creation_utc = creation_utc + " + n + ", host_key = '" + host + "';"
                           "INSERT INTO cookies SELECT * FROM t;");
    }
  }
  std::vector<std::string> Hosts(const std::wstring& path, bool firefox) {
    std::vector<std::string> hosts = Column(path, firefox ? "SELECT DISTINCT host FROM moz_cookies ORDER BY host"
                                                          : "SELECT DISTINCT host_key FROM cookies ORDER BY host_key");
    return hosts;
  }
  // Number of cookies added so far; only read by AddCookieHosts to build unique keys.
  int added_ = 0;
};

// Profile names are read only from the keys of profile.info_cache, in file order. Any syntax fault
// anywhere in the file drops every name, not just the faulty entry. The same happens when the file
// nests too deep, even inside one profile's entry.
TEST(LocalState, ProfileNamesComeOnlyFromWellFormedFilesAndSafeNames) {
  struct Case {
    const char* name;
    std::string json;
    std::vector<std::wstring> expected;
  };
  const Case cases[] = {
      {"today's file",
       R"({"browser":{"last_redeem":"1"},"profile":{"last_used":"Profile 1","info_cache":{"Default":{"name":"Person 1",)"
       R"("avatar":[1,2.5e3,-4,true,null]},"Profile 1":{"name":"Work"}},"profiles_order":["Default","Profile 1"]}})",
       {L"Default", L"Profile 1"}},
      {"escapes decoded, case-folded duplicates once", "\xEF\xBB\xBF{\"profile\":{\"info_cache\":{\"Profile \\u0032\":{},"
                                                       "\"profile 2\":{},\"Caf\\u00e9\":{}}}}",
       {L"Profile 2", L"Caf\u00e9"}},
      {"names that would leave the folder",
       R"({"profile":{"info_cache":{"..\\x":{},"..":{},".":{},"a/b":{},"C:\\evil":{},"\\\\server\\s":{},"":{},)"
       R"("CON":{},"nul.txt":{},"trail.":{},"tab\there":{},"Profile 3":{}}}})",
       {L"Profile 3"}},
      {"no info_cache", R"({"profile":{"last_used":"Default"}})", {}},
      {"info_cache of the wrong kind", R"({"profile":{"info_cache":["Default"]}})", {}},
      {"not closed", R"({"profile":{"info_cache":{"Default":{}})", {}},
      {"text after the object", R"({"profile":{"info_cache":{"Default":{}}}} x)", {}},
      {"lone surrogate", R"({"profile":{"info_cache":{"\udc00":{}}}})", {}},
      {"bad escape", R"({"profile":{"info_cache":{"\q":{}}}})", {}},
      {"not an object", R"(["profile"])", {}},
      {"empty", "", {}},
      {"nested deeper than any real file", std::string(100000, '[') + std::string(100000, ']'), {}},
      {"deep inside a profile's entry",
       R"({"profile":{"info_cache":{"Default":)" + std::string(70, '[') + std::string(70, ']') + "}}}", {}},
  };
  for (const Case& c : cases) {
    // Puts the case's name in the failure output, so a failed expectation says which input caused
    // it.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LocalStateProfileNames(c.json), c.expected);
  }
  // A file made to hold a million profiles gives the first few hundred, at once.
  std::string many = R"({"profile":{"info_cache":{)";
  // Builds "P0" through "P999999". Only the first entry goes without a leading comma, so the
  // object stays well formed.
  for (int i = 0; i < 1000000; ++i) many += (i ? ",\"P" : "\"P") + std::to_string(i) + "\":{}";
  many += "}}}";
  const std::vector<std::wstring> names = LocalStateProfileNames(many);
  // The result is cut at kMaxLocalStateProfiles. The last name is P(k-1), so the first k names in
  // file order are the ones kept.
  ASSERT_EQ(names.size(), kMaxLocalStateProfiles);
  EXPECT_EQ(names.back(), L"P" + std::to_wstring(kMaxLocalStateProfiles - 1));
}

// Browser::Chrome stands for the whole Chromium family. Chrome's default folder, Edge's User Data
// profiles named in its Local State, and Opera's folder are all scanned and cleaned through it.
TEST_F(BrowserProfilesTest, EveryChromiumBrowserAndProfileIsListedNamedAndCleaned) {
  PutChromiumProfile(ChromeFolder());
  // Edge with two profiles, and Local State names that point outside User Data.
  WriteText(EdgeUserData() + L"\\Local State",
            R"({"profile":{"info_cache":{"Default":{},"Profile 1":{"name":"Work"},"..\\Escape":{},)"
            R"("../Escape":{},"Missing":{}}}})");
  // Of the five names in Edge's Local State, only Default and Profile 1 get folders inside User
  // Data. "Missing" names no folder, and both Escape names are rejected.
  PutChromiumProfile(EdgeUserData() + L"\\Default");
  PutChromiumProfile(EdgeUserData() + L"\\Profile 1");
  // The folder the Escape names would reach if taken as paths. It gets real cookies, so the test
  // can tell whether they are ever touched.
  const std::wstring outside = Local() + L"\\Microsoft\\Edge\\Escape";
  PutChromiumProfile(outside);
  PutChromiumProfile(OperaFolder());  // the folder is the profile

  // Four profiles with three cookies each. Edge's Missing and Escape produce no title at all.
  const std::map<std::wstring, int> expected = {
      {L"Internet Cookie (Google Chrome, profile Default)", 3},
      {L"Internet Cookie (Microsoft Edge, profile Default)", 3},
      {L"Internet Cookie (Microsoft Edge, profile Profile 1)", 3},
      {L"Internet Cookie (Opera, profile Opera Stable)", 3},
  };
  EXPECT_EQ(ScanTitles(Browser::Chrome, 17), expected);
  // History gives one title per profile, four in all, matching the cookie section.
  EXPECT_EQ(ScanTitles(Browser::Chrome, 18).size(), 4u);

  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Chrome, 17, observer));
  for (const std::wstring& folder : {ChromeFolder(), EdgeUserData() + L"\\Default", EdgeUserData() + L"\\Profile 1",
                                     OperaFolder()})
    EXPECT_EQ(Count(folder + L"\\Network\\Cookies", "cookies"), 0) << ToUtf8(folder);
  // The Escape profile still holds all 3 cookies after the clean, so the rejected names never led
  // the cleaner outside User Data.
  EXPECT_EQ(Count(outside + L"\\Network\\Cookies", "cookies"), 3) << "a name of Local State left User Data";

  // A running Edge holds one profile's cookies: said with browser and profile, the others go.
  run_.Begin();
  PutChromiumProfile(EdgeUserData() + L"\\Profile 1");
  PutChromiumProfile(ChromeFolder());
  {
    // The lock lasts until the end of this block. Only Edge's Profile 1 cookies are held.
    auto running_browser = env().HoldDatabaseLocked(EdgeUserData() + L"\\Profile 1\\Network\\Cookies");
    std::vector<SkippedDatabase> skipped;
    // The clean reports false when any database was skipped, and it lists each skipped one. Here
    // exactly one is expected while the other profiles are still cleaned.
    EXPECT_FALSE(CleanBrowserSection(ports, run_, Browser::Chrome, 17, &skipped));
    ASSERT_EQ(skipped.size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the notice begins with
    // browser and profile.
    EXPECT_EQ(SkippedNotice(Browser::Chrome, skipped[0]).rfind(L"Microsoft Edge, profile Profile 1: skipped ", 0), 0u)
        << ToUtf8(SkippedNotice(Browser::Chrome, skipped[0]));
  }
  // Chrome's cookies are gone despite the lock on Edge's, while the locked Edge database keeps its
  // 3.
  EXPECT_EQ(Count(ChromeFolder() + L"\\Network\\Cookies", "cookies"), 0);
  EXPECT_EQ(Count(EdgeUserData() + L"\\Profile 1\\Network\\Cookies", "cookies"), 3);
}

// Two Local State cases fall back to listing folders: no file at all, and a truncated file.
// Crashpad has no History and is not listed. Folders from the first pass stay for the second.
TEST_F(BrowserProfilesTest, WithoutAUsableLocalStateTheFoldersHoldingHistoryAreProfiles) {
  // The empty string stands for "no Local State written"; the second value breaks off inside
  // info_cache.
  for (const std::string& local_state : {std::string(), std::string("{\"profile\":{\"info_cache\":{\"Default\"")}) {
    SCOPED_TRACE(local_state);
    if (!local_state.empty()) WriteText(EdgeUserData() + L"\\Local State", local_state);
    PutChromiumProfile(EdgeUserData() + L"\\Profile 2");
    WriteText(EdgeUserData() + L"\\Crashpad\\settings.dat", "x");  // no History: no profile
    WriteText(EdgeUserData() + L"\\Default\\Preferences", "{}");
    EXPECT_EQ(UserDataProfileNames(files(), EdgeUserData()), (std::vector<std::wstring>{L"Default", L"Profile 2"}));
  }
}

// The Install section names a default but is not a profile. The two Profile sections appear in
// reverse order and are both listed, one title each.
TEST_F(BrowserProfilesTest, EveryFirefoxProfileIsListedAndCleaned) {
  WriteText(FirefoxRoot() + L"\\profiles.ini",
            "[Install4F96D1932A9F858E]\nDefault=Profiles/b.work\nLocked=1\n\n"
            "[Profile1]\nName=work\nIsRelative=1\nPath=Profiles/b.work\n\n"
            "[Profile0]\nName=default-release\nIsRelative=1\nPath=Profiles/a.default-release\nDefault=1\n");
  for (const wchar_t* name : {L"a.default-release", L"b.work"})
    PutFixture(FirefoxRoot() + L"\\Profiles\\" + name + L"\\places.sqlite", "firefox-places.sqlite");
  const std::map<std::wstring, int> titles = ScanTitles(Browser::Firefox, 18);
  ASSERT_EQ(titles.size(), 2u);
  // The map orders titles, so a.default-release comes first whatever order profiles.ini gives.
  EXPECT_EQ(titles.begin()->first, L"Internet History (Firefox, profile a.default-release)");
  EXPECT_EQ(titles.rbegin()->first, L"Internet History (Firefox, profile b.work)");
  // Both profiles got the same fixture, so they report the same number of visits.
  EXPECT_EQ(titles.begin()->second, titles.rbegin()->second);
  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, 18, observer));
  EXPECT_TRUE(ScanTitles(Browser::Firefox, 18).empty());
}

// Each scan is a run of its own: a profile made after one scan is found by the next, and the
// keep list the engine was given holds for its runs without touching the setting.
TEST_F(BrowserProfilesTest, EveryScanFindsTheProfilesAndKeepListAnew) {
  SetSetting(reg(), L"IE", L"false");
  SetSetting(reg(), L"Firefox", L"true");
  SetSetting(reg(), L"Chrome", L"false");
  // The stored keep list keeps example.org and its subdomains for every run unless the engine is
  // given its own list.
  WriteCookieKeepList(reg(), {L"example.org"});
  NoPacing pacing;
  CPelluraEngine engine(ports, pacing);
  engine.SetBrowserSelection(BrowserSelectionFromSettings(reg()));
  // Only section 17, the cookies, is scanned.
  SectionFlags flags{};
  flags[17] = true;
  // Each call starts a full scan, waits for it to end, and returns the FilePath of every listed
  // problem.
  auto scan = [&] {
    engine.Scan().Start(flags, observer);
    engine.Scan().Wait();
    std::vector<std::wstring> paths;
    for (std::size_t i = 0; i < engine.ScanList().Count(); ++i) paths.push_back(engine.ScanList().At(i).FilePath);
    return paths;
  };
  // Nothing yet: there is no profiles.ini before this point.
  EXPECT_TRUE(scan().empty());

  WriteText(FirefoxRoot() + L"\\profiles.ini", "[Profile0]\nIsRelative=1\nPath=Profiles/late.default\n");
  const std::wstring cookies = FirefoxRoot() + L"\\Profiles\\late.default\\cookies.sqlite";
  PutFixture(cookies, "firefox-cookies.sqlite");
  // .example.org is kept by the setting; mail.example.com is listed.
  AddCookieHosts(cookies, true, {".example.org", "mail.example.com"});
  const std::size_t with_setting = scan().size();
  EXPECT_GT(with_setting, 0u) << "the second scan finds the profile made after the first";

  // The engine's own list replaces the setting instead of adding to it. mail.example.com is now
  // kept and example.org listed, so one host swaps for another and the count stays the same.
  engine.KeepCookiesOfHosts(std::vector<std::wstring>{L"mail.example.com"});
  const std::vector<std::wstring> with_own_list = scan();
  EXPECT_EQ(with_own_list.size(), with_setting) << "example.org is listed, mail.example.com kept instead";
  for (const std::wstring& path : with_own_list) EXPECT_EQ(path.find(L"mail.example.com"), std::wstring::npos);
  // The engine's list never writes the setting.
  EXPECT_EQ(ReadCookieKeepList(reg()), (std::vector<std::wstring>{L"example.org"}));

  // nullopt drops the engine's list, so the stored setting rules again.
  engine.KeepCookiesOfHosts(std::nullopt);
  EXPECT_EQ(scan().size(), with_setting);
}

// The setting keeps example.org and its subdomains in both families; a look-alike host and
// every other cookie go. A run's own list (the console's --keep-cookies) replaces the setting.
TEST_F(BrowserProfilesTest, KeptHostsCookiesSurviveInBothFamilies) {
  WriteText(FirefoxRoot() + L"\\profiles.ini", "[Profile0]\nIsRelative=1\nPath=Profiles/abc.default\n");
  const std::wstring firefox = FirefoxRoot() + L"\\Profiles\\abc.default\\cookies.sqlite";
  const std::wstring edge = EdgeUserData() + L"\\Default\\Network\\Cookies";
  PutFixture(firefox, "firefox-cookies.sqlite");
  PutChromiumProfile(EdgeUserData() + L"\\Default");
  AddCookieHosts(firefox, true, {".example.org", "www.example.org", "badexample.org", "mail.example.com"});
  AddCookieHosts(edge, false, {"example.org", ".www.example.org", "badexample.org", "mail.example.com"});
  // Writing normalizes: "Example.org" is lower-cased and "not a host" is dropped, as the read-back
  // shows.
  WriteCookieKeepList(reg(), {L"Example.org", L"not a host"});
  EXPECT_EQ(ReadCookieKeepList(reg()), (std::vector<std::wstring>{L"example.org"}));

  // The scan lists only what the clean will delete.
  errors_.Clear();
  // Opened once, then both families are scanned into the same problem list.
  context_.BeginOwnSection(17, 17);
  ScanBrowserSection(context_, ports, run_, Browser::Firefox, 17);
  ScanBrowserSection(context_, ports, run_, Browser::Chrome, 17);
  for (const std::wstring& path : Paths()) EXPECT_EQ(path.find(L"example.org -"), std::wstring::npos) << ToUtf8(path);
  // Per family: the three fixture cookies plus badexample.org and mail.example.com. The two
  // example.org hosts are not listed.
  EXPECT_EQ(Paths().size(), 2u * 5u);  // three of the fixture, badexample.org and mail.example.com, per family

  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Firefox, 17, observer));
  ASSERT_TRUE(CleanBrowserSection(ports, run_, Browser::Chrome, 17, observer));
  // Only the example.org hosts remain in each family, in SQLite text order.
  EXPECT_EQ(Hosts(firefox, true), (std::vector<std::string>{".example.org", "www.example.org"}));
  EXPECT_EQ(Hosts(edge, false), (std::vector<std::string>{".www.example.org", "example.org"}));

  // The console's list for one run: mail.example.com stays too, then the setting holds again.
  SetSetting(reg(), L"IE", L"false");
  SetSetting(reg(), L"Firefox", L"true");
  SetSetting(reg(), L"Chrome", L"true");
  // mail.example.com will be kept by the console's list; other.example.net is on neither list and
  // goes.
  AddCookieHosts(firefox, true, {"mail.example.com", "other.example.net"});
  std::string out, err;
  ConsoleOutput output{[&](const std::string& s) { out += s; }, [&](const std::string& s) { err += s; }};
  // --keep-cookies replaces the setting for this one run. It lists both hosts, so example.org's
  // subdomains stay as well as mail.example.com.
  EXPECT_EQ(RunConsole({L"repair", L"--sections", L"17", L"--keep-cookies", L"mail.example.com,example.org"}, ports,
                       output),
            kExitProblemsFound)
      << out << err;
  EXPECT_EQ(Hosts(firefox, true), (std::vector<std::string>{".example.org", "mail.example.com", "www.example.org"}));
  // The console run left the stored list as it was.
  EXPECT_EQ(ReadCookieKeepList(reg()), (std::vector<std::wstring>{L"example.org"}));
  // A host that the normalizer rejects, as "a b" is below, makes the command a usage error.
  EXPECT_EQ(RunConsole({L"scan", L"--keep-cookies", L"bad host"}, ports, output), kExitUsage);
}

// Normalizing trims spaces, lower-cases, and drops one leading and one trailing dot. Text with
// inner spaces, empty labels, a scheme or only dots becomes empty. A cookie host matches when it
// equals a kept host or ends with "." followed by it, in any case. So "badexample.org" and
// "example.org.evil" do not match.
TEST(CookieKeepList, HostsAreNormalizedAndMatchTheirSubdomainsOnly) {
  struct Normal {
    const wchar_t* text;
    const wchar_t* host;
  };
  for (const Normal& n : {Normal{L" Mail.Example.COM ", L"mail.example.com"}, Normal{L".example.org", L"example.org"},
                          Normal{L"example.org.", L"example.org"}, Normal{L"", L""}, Normal{L"a b", L""},
                          Normal{L"a..b", L""}, Normal{L"http://x.org/", L""}, Normal{L"...", L""}})
    EXPECT_EQ(NormalizeCookieHost(n.text), n.host) << ToUtf8(n.text);
  const std::vector<std::wstring> kept = {L"example.org"};
  struct Match {
    const wchar_t* cookie_host;
    bool kept;
  };
  for (const Match& m : {Match{L"example.org", true}, Match{L".example.org", true}, Match{L"WWW.example.org", true},
                         Match{L"a.b.example.org", true}, Match{L"badexample.org", false}, Match{L"example.org.evil", false},
                         Match{L"org", false}, Match{L"", false}})
    EXPECT_EQ(IsKeptCookieHost(m.cookie_host, kept), m.kept) << ToUtf8(m.cookie_host);
}

}  // namespace orvane_test
