// The URL-cache adapter against the real cache: entries larger than the first read buffer,
// and the history store, which may not implement clearing.
#include <windows.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include "platform/win32/win32_url_cache.h"

namespace orvane_test {
using namespace orvane;

// Headers of 6000 wide characters make the entry's info structure larger than 4096 bytes, so
// listing it needs a larger buffer than the first.
TEST(Win32UrlCache, ListsAnEntryLargerThanTheFirstReadBuffer) {
  const std::wstring url = L"http://orvane.test/large-headers";
  const std::wstring headers = L"X-Padding: " + std::wstring(6000, L'p') + L"\r\n\r\n";
  FILETIME none{};
  ASSERT_TRUE(CommitUrlCacheEntryW(url.c_str(), nullptr, none, none, NORMAL_CACHE_ENTRY,
                                   const_cast<wchar_t*>(headers.c_str()), static_cast<DWORD>(headers.size()),
                                   nullptr, nullptr))
      << GetLastError();
  DWORD size = 0;
  // Called without a buffer, GetUrlCacheEntryInfoW only reports the size it needs.
  GetUrlCacheEntryInfoW(url.c_str(), nullptr, &size);
  ASSERT_GT(size, 4096u) << "the entry must not fit the first buffer";

  Win32UrlCache cache;
  bool listed = false;
  std::uint32_t type = 0;
  cache.ListEntries([&](const UrlCacheEntry& e) {
    if (e.source_url == url) {
      listed = true;
      type = e.type;
    }
    return true;
  });
  EXPECT_TRUE(listed);
  EXPECT_NE(type & NORMAL_CACHE_ENTRY, 0u);
  EXPECT_EQ(cache.DeleteEntry(url), kOk);
  // The entry is gone after the first delete, so the second one reports kFileNotFound.
  EXPECT_EQ(cache.DeleteEntry(url), kFileNotFound);
}

TEST(Win32UrlCache, AHistoryStoreWithoutClearingCountsAsNothingToClear) {
  Win32UrlCache cache;
  // A history store that cannot clear still reports success.
  EXPECT_TRUE(cache.ClearHistory());
}

}  // namespace orvane_test
