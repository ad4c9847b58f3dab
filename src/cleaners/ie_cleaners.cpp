/*
 * Implements the three URL-cache cleaners on one base. Each cleaner keeps the port it was built
 * with, and the base's Belongs decides which entry types it takes. A scan appends the matching
 * source URLs to Items. A clean lists every entry first, then asks the subclass's CleanEntry about
 * each one, and CleanEntry calls Delete for the entries it takes. Cookies also pass through the
 * keep list, and history also clears the browser's store.
 */
#include "cleaners/ie_cleaners.h"

#include "core/cookie_keep_list.h"

namespace orvane {
namespace {

constexpr std::uint32_t kCookieOrHistory = kCookieCacheEntry | kUrlHistoryCacheEntry;  // 0x00300000

}  // namespace

ie_base::ie_base(UrlCachePort& cache, std::uint32_t entry_mask, const wchar_t* name, const wchar_t* description,
                 const wchar_t* process_name, const wchar_t* browser_name)
    : Name(name),
      Description(description),
      ProcessName(process_name),
      BrowserName(browser_name),
      EntryMask(entry_mask),
      cache_(cache) {}

void ie_base::CopyItems(std::vector<std::wstring>& list) const {
  list.reserve(list.size() + Items.size());
  list.insert(list.end(), Items.begin(), Items.end());
}

void ie_base::FillDisplayList() { DisplayItems = Items; }

// The cache cleaner takes normal entries that are neither cookies nor history; the history
// and cookie cleaners take the entries that carry their bit.
bool ie_base::Belongs(std::uint32_t type) const {
  if ((type & EntryMask) == 0) return false;
  // For example, an entry carrying the normal and cookie bits belongs to the cookie cleaner, whose
  // mask holds a cookie bit. It does not belong to the cache cleaner, which rejects any entry with
  // a cookie or history bit.
  return (EntryMask & kCookieOrHistory) != 0 || (EntryMask == kNormalCacheEntry && (type & kCookieOrHistory) == 0);
}

void ie_base::ScanEntries() {
  cache_.ListEntries([&](const UrlCacheEntry& entry) {
    if (Belongs(entry.type)) Items.push_back(entry.source_url);
    return true;
  });
}

bool ie_base::CleanEntries() {
  std::vector<UrlCacheEntry> entries;
  cache_.ListEntries([&](const UrlCacheEntry& entry) {
    entries.push_back(entry);
    return true;
  });
  bool all_removed = true;
  // A failed entry does not stop the loop: every entry is tried, and the result only records that
  // something stayed.
  for (const UrlCacheEntry& entry : entries)
    if (!CleanEntry(entry)) all_removed = false;
  return all_removed;
}

bool ie_base::Delete(const UrlCacheEntry& entry) {
  const Status status = cache_.DeleteEntry(entry.source_url);
  return status == kOk || status == kFileNotFound;
}

ie_cache::ie_cache(UrlCachePort& cache)
    : ie_base(cache, kNormalCacheEntry, L"Internet Explorer Cache", L"Clears the Internet Explorer browser cache",
              L"iexplore.exe", L"Internet Explorer") {}
void ie_cache::Scan(bool) { ScanEntries(); }
bool ie_cache::CleanEntry(const UrlCacheEntry& entry) {
  if (EntryMask != kNormalCacheEntry || (entry.type & kCookieOrHistory) != 0) return true;
  return Delete(entry);
}
bool ie_cache::Clean() { return CleanEntries(); }

ie_history::ie_history(UrlCachePort& cache)
    : ie_base(cache, kUrlHistoryCacheEntry, L"Internet Explorer History", L"Removes Internet Explorer history records") {}
void ie_history::Scan(bool) { ScanEntries(); }
bool ie_history::CleanEntry(const UrlCacheEntry& entry) {
  if (EntryMask != kUrlHistoryCacheEntry || (entry.type & kUrlHistoryCacheEntry) == 0) return true;
  return Delete(entry);
}
bool ie_history::Clean() {
  // Both results are taken before they are combined, so the history store is cleared even when
  // some entries could not be deleted.
  const bool entries_removed = CleanEntries();
  const bool store_cleared = cache_.ClearHistory();
  return entries_removed && store_cleared;
}

std::wstring IeCookieHost(const std::wstring& source_url) {
  const std::size_t colon = source_url.find(L':');
  std::size_t start = colon == std::wstring::npos ? 0 : colon + 1;
  const std::size_t at = source_url.find(L'@', start);
  if (at != std::wstring::npos) start = at + 1;
  const std::size_t end = source_url.find(L'/', start);
  return source_url.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

ie_cookies::ie_cookies(UrlCachePort& cache, std::vector<std::wstring> kept_hosts)
    : ie_base(cache, kCookieCacheEntry, L"Internet Explorer Cookies", L"Removes Internet Explorer cookie files"),
      kept_hosts_(std::move(kept_hosts)) {}

bool ie_cookies::Kept(const UrlCacheEntry& entry) const {
  // An empty keep list keeps nothing and skips parsing the host.
  return !kept_hosts_.empty() && IsKeptCookieHost(IeCookieHost(entry.source_url), kept_hosts_);
}

void ie_cookies::Scan(bool) {
  if (kept_hosts_.empty()) return ScanEntries();
  cache_.ListEntries([&](const UrlCacheEntry& entry) {
    if (Belongs(entry.type) && !Kept(entry)) Items.push_back(entry.source_url);
    return true;
  });
}

bool ie_cookies::CleanEntry(const UrlCacheEntry& entry) {
  // A kept cookie reports success, so keeping it never makes Clean fail.
  if (EntryMask != kCookieCacheEntry || (entry.type & kCookieCacheEntry) == 0 || Kept(entry)) return true;
  return Delete(entry);
}
bool ie_cookies::Clean() { return CleanEntries(); }

}  // namespace orvane
