#pragma once
// The Internet Explorer cleaners: the cache, history and cookie entries of the URL cache.
// Each lists the source URLs of its entries (Scan) and deletes all of them (Clean).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/url_cache_port.h"

namespace orvane {

class ie_base {
 public:
  ie_base(const ie_base&) = delete;
  ie_base& operator=(const ie_base&) = delete;
  virtual ~ie_base() = default;

  // Fills Items with the source URL of every entry of this cleaner's kind; the flag is
  // not used by any cleaner.
  virtual void Scan(bool flag) = 0;
  // Deletes the entry if it is of this cleaner's kind. False only when such an entry could
  // not be deleted (an entry already gone counts as deleted).
  virtual bool CleanEntry(const UrlCacheEntry& entry) = 0;
  // Removes every entry of this cleaner's kind; false when something could not be removed.
  virtual bool Clean() = 0;
  virtual void ScanWithFlag() { Scan(true); }
  virtual void ScanWithoutFlag() { Scan(false); }
  // Appends Items, in order, to the caller's list.
  virtual void CopyItems(std::vector<std::wstring>& list) const;
  // DisplayItems becomes a copy of Items.
  virtual void FillDisplayList();

  std::vector<std::wstring> Items;
  std::vector<std::wstring> DisplayItems;
  const wchar_t* const Name;
  const wchar_t* const Description;
  const wchar_t* const ProcessName;
  const wchar_t* const BrowserName;
  // The cache entry type this cleaner handles.
  const std::uint32_t EntryMask;

 protected:
  ie_base(UrlCachePort& cache, std::uint32_t entry_mask, const wchar_t* name, const wchar_t* description,
          const wchar_t* process_name = L"", const wchar_t* browser_name = L"");

  // The scan of all three cleaners: every entry whose type belongs to EntryMask.
  void ScanEntries();
  // The walk that Clean runs: CleanEntry on every entry of the cache. The entries are read
  // first and deleted after the enumeration has ended, so that deleting cannot disturb it.
  bool CleanEntries();
  bool Delete(const UrlCacheEntry& entry);
  bool Belongs(std::uint32_t type) const;

  UrlCachePort& cache_;
};

class ie_cache : public ie_base {
 public:
  explicit ie_cache(UrlCachePort& cache);
  void Scan(bool flag) override;
  // Any entry that is neither a cookie nor a history entry, whatever its other type bits.
  bool CleanEntry(const UrlCacheEntry& entry) override;
  bool Clean() override;
};

class ie_history : public ie_base {
 public:
  explicit ie_history(UrlCachePort& cache);
  void Scan(bool flag) override;
  bool CleanEntry(const UrlCacheEntry& entry) override;
  // The history entries of the cache, then the browser's history store.
  bool Clean() override;
};

// The cookies of the kept hosts (normalized, as the cookie keep list holds them) are neither
// listed nor deleted.
class ie_cookies : public ie_base {
 public:
  explicit ie_cookies(UrlCachePort& cache, std::vector<std::wstring> kept_hosts = {});
  void Scan(bool flag) override;
  bool CleanEntry(const UrlCacheEntry& entry) override;
  bool Clean() override;

 private:
  bool Kept(const UrlCacheEntry& entry) const;
  std::vector<std::wstring> kept_hosts_;
};

// The host of a cookie entry's source URL ("Cookie:user@www.example.org/path" gives
// "www.example.org"); "" when the URL names none.
std::wstring IeCookieHost(const std::wstring& source_url);

}  // namespace orvane
