#pragma once
// The URL cache for native tests: a list of entries, some of which may refuse deletion.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/url_cache_port.h"

namespace orvane {

class MemoryUrlCache : public UrlCachePort {
 public:
  void ListEntries(const std::function<bool(const UrlCacheEntry&)>& visit) override;
  Status DeleteEntry(const std::wstring& source_url) override;
  bool ClearHistory() override;

  // Adds an entry, or gives an existing one (same URL, case-insensitive) the new type.
  void Add(const std::wstring& source_url, std::uint32_t type);
  // Makes an entry refuse deletion, as an entry held open by the browser does.
  void Lock(const std::wstring& source_url);
  void SetHistoryClearFails(bool fails) { history_clear_fails_ = fails; }
  int HistoryClears() const { return history_clears_; }
  std::vector<UrlCacheEntry> Entries();

 private:
  std::mutex mutex_;
  std::vector<UrlCacheEntry> entries_;
  std::set<std::wstring> locked_;  // upper-cased URLs
  bool history_clear_fails_ = false;
  int history_clears_ = 0;
};

}  // namespace orvane
