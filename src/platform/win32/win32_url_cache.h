#pragma once
#include "platform/url_cache_port.h"

namespace orvane {

// The URL cache through wininet and the history store through its COM object.
class Win32UrlCache : public UrlCachePort {
 public:
  void ListEntries(const std::function<bool(const UrlCacheEntry&)>& visit) override;
  Status DeleteEntry(const std::wstring& source_url) override;
  bool ClearHistory() override;
};

}  // namespace orvane
