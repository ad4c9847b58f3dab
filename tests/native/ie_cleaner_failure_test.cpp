// What a repair of the Internet Explorer sections reports when the cache holds on to an
// entry or the history store fails: only the in-memory cache can be made to do that.
#include <gtest/gtest.h>

#include <set>

#include "cleaners/browser_sections.h"
#include "platform/memory/memory_url_cache.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

namespace {

class IeCleanerFailureTest : public EngineTest {
 protected:
  BrowserRun run_;
  MemoryUrlCache& cache() { return dynamic_cast<MemoryUrlCache&>(env().url_cache()); }
  std::set<std::wstring> Urls() {
    std::set<std::wstring> urls;
    for (const UrlCacheEntry& e : cache().Entries()) urls.insert(e.source_url);
    return urls;
  }
};

TEST_F(IeCleanerFailureTest, AnEntryInUseIsReportedAndTheOthersAreStillRemoved) {
  cache().Add(L"http://a.test/", kNormalCacheEntry);
  cache().Add(L"http://b.test/", kNormalCacheEntry);
  cache().Add(L"http://c.test/", kNormalCacheEntry);
  cache().Lock(L"http://b.test/");

  EXPECT_FALSE(CleanBrowserSection(ports, run_, Browser::InternetExplorer, 19, observer));
  EXPECT_EQ(Urls(), std::set<std::wstring>{L"http://b.test/"});
}

TEST_F(IeCleanerFailureTest, AFailedHistoryStoreIsReportedAfterTheEntriesAreRemoved) {
  cache().Add(L"Visited: tester@http://a.test/", kUrlHistoryCacheEntry);
  cache().SetHistoryClearFails(true);

  EXPECT_FALSE(CleanBrowserSection(ports, run_, Browser::InternetExplorer, 18, observer));
  EXPECT_TRUE(Urls().empty());
  EXPECT_EQ(cache().HistoryClears(), 0);

  cache().SetHistoryClearFails(false);
  EXPECT_TRUE(CleanBrowserSection(ports, run_, Browser::InternetExplorer, 18, observer));
  EXPECT_EQ(cache().HistoryClears(), 1);
}

}  // namespace
}  // namespace orvane_test
