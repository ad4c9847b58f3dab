#pragma once
// The browser's URL cache (wininet): the entries of the cache with their type bits and source
// URL, deleting one entry, and clearing the history store.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/win_errors.h"

namespace orvane {

// Entry type bits of the cache.
constexpr std::uint32_t kNormalCacheEntry = 0x00000001;
constexpr std::uint32_t kCookieCacheEntry = 0x00100000;
constexpr std::uint32_t kUrlHistoryCacheEntry = 0x00200000;

struct UrlCacheEntry {
  std::wstring source_url;
  std::uint32_t type = 0;
};

class UrlCachePort {
 public:
  virtual ~UrlCachePort() = default;
  // Visits every entry of every type in the cache's order; the visitor returns false to stop.
  // An enumeration error ends the walk quietly: what was visited so far stands.
  virtual void ListEntries(const std::function<bool(const UrlCacheEntry&)>& visit) = 0;
  // kOk, kFileNotFound when the entry is gone, another code when it could not be deleted
  // (kAccessDenied for an entry in use).
  virtual Status DeleteEntry(const std::wstring& source_url) = 0;
  // Clears the browser's history store. True when it was cleared or there is no store to
  // clear (the store is not installed or does not implement clearing); false on a failure.
  virtual bool ClearHistory() = 0;
};

}  // namespace orvane
