/*
 * Keeps URL cache entries in insertion order, a set of upper-cased URLs that refuse deletion, and
 * a count of successful history clears, all guarded by one mutex.
 */
#include "platform/memory/memory_url_cache.h"

#include <algorithm>

#include "base/text.h"

namespace orvane {

void MemoryUrlCache::ListEntries(const std::function<bool(const UrlCacheEntry&)>& visit) {
  // Walks a snapshot, so the visitor may delete entries while it runs; the walk stops at the first
  // false.
  for (const UrlCacheEntry& entry : Entries())
    if (!visit(entry)) break;
}

Status MemoryUrlCache::DeleteEntry(const std::wstring& source_url) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const UrlCacheEntry& e) { return EqualsNoCase(e.source_url, source_url); });
  if (it == entries_.end()) return kFileNotFound;
  // Existence is checked first, so a locked URL that has no entry gives kFileNotFound, not
  // kAccessDenied.
  if (locked_.count(ToUpper(source_url))) return kAccessDenied;
  entries_.erase(it);
  return kOk;
}

bool MemoryUrlCache::ClearHistory() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (history_clear_fails_) return false;
  // Only successful clears are counted.
  ++history_clears_;
  return true;
}

void MemoryUrlCache::Add(const std::wstring& source_url, std::uint32_t type) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An existing entry keeps its place in the list and changes only its type.
  for (UrlCacheEntry& e : entries_) {
    if (EqualsNoCase(e.source_url, source_url)) {
      e.type = type;
      return;
    }
  }
  entries_.push_back(UrlCacheEntry{source_url, type});
}

void MemoryUrlCache::Lock(const std::wstring& source_url) {
  std::lock_guard<std::mutex> lock(mutex_);
  locked_.insert(ToUpper(source_url));
}

std::vector<UrlCacheEntry> MemoryUrlCache::Entries() {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

}  // namespace orvane
