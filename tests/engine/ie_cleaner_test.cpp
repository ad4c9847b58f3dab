// The Internet Explorer cleaners over the URL cache: which entries each lists and removes,
// the browser sections they serve in a scan, and what a repair reports back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "cleaners/browser_sections.h"
#include "cleaners/ie_cleaners.h"
#include "engine/engine.h"
#include "base/text.h"
#include "support/engine_test.h"
#include "support/junk_fixtures.h"

namespace orvane_test {
using namespace orvane;

namespace {

const std::wstring kPage = L"http://orvane.test/page.html";
const std::wstring kPinned = L"http://orvane.test/pinned.css";
const std::wstring kCookie = L"Cookie:tester@orvane.test/";
const std::wstring kVisit = L"Visited: tester@http://orvane.test/page.html";
// A flag bit that is neither the cookie nor the history bit. The cache cleaner still lists an
// entry that carries it.
constexpr std::uint32_t kEdited = 0x8;

using UrlSet = std::set<std::wstring>;

// Starts each test with a URL cache holding exactly four entries: page, pinned, cookie and visit.
// The destructor empties the cache again.
class IeCleanerTest : public EngineTest {
 protected:
  BrowserRun run_;
  IeCleanerTest() {
    ClearCache();
    AddUrlCacheEntry(kPage, kNormalCacheEntry);
    AddUrlCacheEntry(kPinned, kNormalCacheEntry | kEdited);
    // Both the normal and the cookie bit: a cookie, not cache.
    AddUrlCacheEntry(kCookie, kNormalCacheEntry | kCookieCacheEntry);
    AddUrlCacheEntry(kVisit, kNormalCacheEntry | kUrlHistoryCacheEntry);
  }
  ~IeCleanerTest() override { ClearCache(); }

  UrlCachePort& cache() { return env().url_cache(); }
  void ClearCache() {
    // The URLs are gathered into a set before any entry is deleted.
    for (const std::wstring& url : CacheUrls()) cache().DeleteEntry(url);
  }
  UrlSet CacheUrls() {
    UrlSet urls;
    cache().ListEntries([&](const UrlCacheEntry& e) {
      urls.insert(e.source_url);
      return true;
    });
    return urls;
  }
};

TEST_F(IeCleanerTest, EachCleanerListsTheEntriesOfItsKindWithItsFixedTexts) {
  struct Case {
    std::function<std::unique_ptr<ie_base>(UrlCachePort&)> make;
    std::uint32_t mask;
    const wchar_t* name;
    const wchar_t* description;
    const wchar_t* process;
    const wchar_t* browser;
    UrlSet listed;
  };
  // The cache cleaner skips the cookie and the visit even though both carry the normal bit.
  // History and cookies have no process or browser name.
  const Case cases[] = {
      {[](UrlCachePort& c) { return std::make_unique<ie_cache>(c); }, 0x00000001, L"Internet Explorer Cache",
       L"Clears the Internet Explorer browser cache", L"iexplore.exe", L"Internet Explorer", {kPage, kPinned}},
      {[](UrlCachePort& c) { return std::make_unique<ie_history>(c); }, 0x00200000, L"Internet Explorer History",
       L"Removes Internet Explorer history records", L"", L"", {kVisit}},
      {[](UrlCachePort& c) { return std::make_unique<ie_cookies>(c); }, 0x00100000, L"Internet Explorer Cookies",
       L"Removes Internet Explorer cookie files", L"", L"", {kCookie}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.name)));
    std::unique_ptr<ie_base> cleaner = c.make(cache());
    EXPECT_EQ(cleaner->EntryMask, c.mask);
    EXPECT_EQ(std::wstring(cleaner->Name), c.name);
    EXPECT_EQ(std::wstring(cleaner->Description), c.description);
    EXPECT_EQ(std::wstring(cleaner->ProcessName), c.process);
    EXPECT_EQ(std::wstring(cleaner->BrowserName), c.browser);

    cleaner->ScanWithFlag();
    EXPECT_EQ(UrlSet(cleaner->Items.begin(), cleaner->Items.end()), c.listed);
    // ScanWithFlag fills Items only. FillDisplayList copies them into DisplayItems.
    EXPECT_TRUE(cleaner->DisplayItems.empty()) << "the scan fills Items only";
    cleaner->FillDisplayList();
    EXPECT_EQ(cleaner->DisplayItems, cleaner->Items);
    std::vector<std::wstring> copied{L"before"};
    cleaner->CopyItems(copied);
    // CopyItems appends after the existing "before" entry instead of replacing it.
    ASSERT_EQ(copied.size(), cleaner->Items.size() + 1);
    EXPECT_TRUE(std::equal(cleaner->Items.begin(), cleaner->Items.end(), copied.begin() + 1));
  }
}

TEST_F(IeCleanerTest, BrowserSectionsTurnTheListedEntriesIntoProblems) {
  NoPacing pacing;
  SectionCounters counters;
  struct Case {
    int section;
    const wchar_t* label;
    UrlSet urls;
    bool running = true;
  };
  // Section numbers and labels. Sections 20 and 21 list nothing for this browser.
  const Case cases[] = {
      {17, L"Internet Cookie", {kCookie}},
      {18, L"Internet History", {kVisit}},
      {19, L"Internet Cache", {kPage, kPinned}},
      {20, L"", {}},  // this browser's typed addresses are registry values
      {21, L"", {}},
      {19, L"Internet Cache", {}, false},  // a stopped scan adds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.section << (c.running ? "" : " stopped"));
    observer.Clear();
    CErrorListEx list;
    // Each case gets a fresh context and error list, so the problems checked come from this
    // section alone.
    CScanContext context{observer, pacing, counters, files()};
    context.Errors = &list;
    context.Running.store(c.running ? 1 : 0);
    context.BeginOwnSection(c.section, c.section);

    ScanBrowserSection(context, ports, run_, Browser::InternetExplorer, c.section);

    UrlSet urls;
    for (std::size_t i = 0; i < list.Count(); ++i) {
      const CError& e = list.At(i);
      urls.insert(e.FilePath);
      EXPECT_EQ(e.ErrorType, 0);
      EXPECT_EQ(e.Section, c.section);
      // Every problem is a type 0 error with a fixed reason wrapped around the URL.
      EXPECT_EQ(e.Reason, L"The target file for " + e.FilePath + L" file");
      EXPECT_EQ(e.ErrorTitle, c.label);
    }
    EXPECT_EQ(urls, c.urls);
    std::size_t posted = 0;
    for (const Reported& m : observer.Reports()) {
      if (m.what != Report::ProblemFound) continue;
      ++posted;
      EXPECT_EQ(m.first, c.section);
      EXPECT_EQ(m.second, c.section);
    }
    // One ProblemFound report per problem, with the section number in both fields.
    EXPECT_EQ(posted, c.urls.size());
  }
}

TEST_F(IeCleanerTest, CleaningASectionRemovesEveryEntryOfItsKindAndNothingElse) {
  AddUrlCacheEntry(L"http://orvane.test/edited", kEdited);  // neither cookie nor history

  // The cache clean also removes the edited-only entry. Only the cookie and the visit remain.
  EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::InternetExplorer, 19, observer));
  EXPECT_EQ(CacheUrls(), (UrlSet{kCookie, kVisit}));
  EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::InternetExplorer, 17, observer));
  EXPECT_EQ(CacheUrls(), (UrlSet{kVisit}));
  // The history store cannot always be cleared (it may not implement it): nothing to clear.
  EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::InternetExplorer, 18, observer));
  EXPECT_EQ(CacheUrls(), UrlSet{});
  EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::InternetExplorer, 18, observer)) << "a second run finds nothing left";
  // Section 20 has nothing to remove here and still succeeds.
  EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::InternetExplorer, 20, observer));
}

// With the cleaners installed in the driver: a browser section begins once per selected
// browser with its own number as ordinal and ends once; an unselected browser lists nothing.
TEST_F(IeCleanerTest, DriverRunsTheCleanersOfTheSelectedBrowsersOnly) {
  struct Case {
    std::vector<std::wstring> selection;
    int begins;
    bool listed;  // this browser's history entry
  };
  // Each selection is three flags, one per browser. Only the first one lists this history entry.
  // begins counts the selected browsers.
  const Case cases[] = {{{L"1", L"0", L"0"}, 1, true}, {{L"1", L"1", L"1"}, 3, true}, {{L"0", L"1", L"0"}, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selection));
    observer.Clear();
    NoPacing pacing;
    CPelluraEngine engine(ports, pacing);
    engine.SetBrowserSelection(c.selection);
    SectionFlags flags{};
    flags[18] = true;
    engine.Scan().Start(flags, observer);
    engine.Scan().Wait();
    bool listed = false;
    // Looks for this browser's history entry among all of the driver's problems.
    for (std::size_t i = 0; i < engine.ScanList().Count(); ++i) listed |= engine.ScanList().At(i).FilePath == kVisit;
    EXPECT_EQ(listed, c.listed);
    int begins = 0, ends = 0;
    for (const Reported& m : observer.Reports()) {
      if (m.what != Report::SectionBegun && m.what != Report::SectionEnded) continue;
      (m.what == Report::SectionBegun ? begins : ends)++;
      EXPECT_EQ(m.first, 18);
      EXPECT_EQ(m.second, 18);
    }
    EXPECT_EQ(begins, c.begins);
    // However many browsers begin section 18, it ends exactly once.
    EXPECT_EQ(ends, 1);
  }
}

}  // namespace
}  // namespace orvane_test

namespace orvane_test {

// Kept hosts: the entry of a kept host's subdomain stays, a look-alike host does not.
TEST_F(IeCleanerTest, CookiesOfKeptHostsAreNeitherListedNorDeleted) {
  const std::wstring kept = L"Cookie:tester@www.example.org/";
  const std::wstring look_alike = L"Cookie:tester@badexample.org/";
  AddUrlCacheEntry(kept, kCookieCacheEntry);
  AddUrlCacheEntry(look_alike, kCookieCacheEntry);
  // Kept hosts match the cookie host itself or any of its subdomains. A host that merely ends with
  // the same letters does not match.
  ie_cookies cookies(cache(), {L"example.org"});
  cookies.Scan(false);
  // The kept subdomain's cookie is not listed. The look-alike and the fixture cookie are.
  EXPECT_EQ(UrlSet(cookies.Items.begin(), cookies.Items.end()), (UrlSet{kCookie, look_alike}));
  EXPECT_TRUE(cookies.Clean());
  const UrlSet left = CacheUrls();
  EXPECT_EQ(left.count(kept), 1u);
  EXPECT_EQ(left.count(look_alike), 0u);
  EXPECT_EQ(left.count(kCookie), 0u);
  // The host is the text between '@' and the first '/' that follows it.
  EXPECT_EQ(IeCookieHost(L"Cookie:user@mail.example.com/inbox"), L"mail.example.com");
}

}  // namespace orvane_test
