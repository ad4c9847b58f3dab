#include "platform/win32/win32_url_cache.h"

#include <windows.h>
#include <objbase.h>
#include <wininet.h>
#include <urlhist.h>

#include <vector>

#include "platform/win32/scoped_win.h"

namespace orvane {
namespace {

// {3C374A40-BAE4-11CF-BF7D-00AA006946EE}
const CLSID kUrlHistoryClass = {0x3c374a40, 0xbae4, 0x11cf, {0xbf, 0x7d, 0x00, 0xaa, 0x00, 0x69, 0x46, 0xee}};
// {AFA0DC11-C313-11D0-831A-00C04FD5AE38}
const IID kUrlHistoryStg2 = {0xafa0dc11, 0xc313, 0x11d0, {0x83, 0x1a, 0x00, 0xc0, 0x4f, 0xd5, 0xae, 0x38}};

constexpr DWORD kEntryBufferBytes = 4096;
constexpr DWORD kAllEntryTypes = 0xFFFFFFFF;

// One entry record. Every read starts with 4096 bytes and grows only for the entry that
// needs more.
class EntryBuffer {
 public:
  INTERNET_CACHE_ENTRY_INFOW* Reset(DWORD bytes) {
    storage_.assign((bytes + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t), 0);
    auto* info = Info();
    info->dwStructSize = sizeof(INTERNET_CACHE_ENTRY_INFOW);
    return info;
  }
  INTERNET_CACHE_ENTRY_INFOW* Info() { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(storage_.data()); }

 private:
  std::vector<std::uint64_t> storage_;
};

// Runs one read (`read(info, &size)`), growing the buffer to the size the cache asks for
// while it reports the buffer as too small. False with the last error set on any other failure.
template <typename Read>
bool ReadEntry(EntryBuffer& buffer, Read read) {
  DWORD size = kEntryBufferBytes;
  for (int attempt = 0; attempt < 4; ++attempt) {
    INTERNET_CACHE_ENTRY_INFOW* info = buffer.Reset(size);
    if (read(info, &size)) return true;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return false;
  }
  return false;
}

// Walks the cache with a first and a next read. Returns 0 once the walk has ended, or the
// error of the first read when there was nothing to walk.
template <typename First, typename Next>
DWORD Walk(First first, Next next, const std::function<bool(const UrlCacheEntry&)>& visit) {
  EntryBuffer buffer;
  ScopedUrlCacheFind find;
  if (!ReadEntry(buffer, [&](INTERNET_CACHE_ENTRY_INFOW* info, DWORD* size) {
        find.reset(first(info, size));
        return find.valid();
      }))
    return GetLastError();
  do {
    const INTERNET_CACHE_ENTRY_INFOW* info = buffer.Info();
    if (info->lpszSourceUrlName != nullptr) {
      UrlCacheEntry entry{info->lpszSourceUrlName, info->CacheEntryType};
      if (!visit(entry)) break;
    }
  } while (ReadEntry(buffer,
                     [&](INTERNET_CACHE_ENTRY_INFOW* info, DWORD* size) { return next(find.get(), info, size); }));
  return 0;
}

}  // namespace

void Win32UrlCache::ListEntries(const std::function<bool(const UrlCacheEntry&)>& visit) {
  const DWORD error = Walk(
      [](INTERNET_CACHE_ENTRY_INFOW* info, DWORD* size) {
        return FindFirstUrlCacheEntryExW(nullptr, 0, kAllEntryTypes, 0, info, size, nullptr, nullptr, nullptr);
      },
      [](HANDLE h, INTERNET_CACHE_ENTRY_INFOW* info, DWORD* size) {
        return FindNextUrlCacheEntryExW(h, info, size, nullptr, nullptr, nullptr) != FALSE;
      },
      visit);
  if (error == 0 || error == ERROR_NO_MORE_ITEMS) return;
  // Some cache implementations offer only the plain enumeration, which without a search
  // pattern also visits every container.
  Walk([](INTERNET_CACHE_ENTRY_INFOW* info, DWORD* size) { return FindFirstUrlCacheEntryW(nullptr, info, size); },
       [](HANDLE h, INTERNET_CACHE_ENTRY_INFOW* info, DWORD* size) {
         return FindNextUrlCacheEntryW(h, info, size) != FALSE;
       },
       visit);
}

Status Win32UrlCache::DeleteEntry(const std::wstring& source_url) {
  if (DeleteUrlCacheEntryW(source_url.c_str())) return kOk;
  return static_cast<Status>(GetLastError());
}

bool Win32UrlCache::ClearHistory() {
  ScopedCom com;
  ScopedComPtr<IUrlHistoryStg2> store;
  if (FAILED(CoCreateInstance(kUrlHistoryClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                              kUrlHistoryStg2, store.put_void())) ||
      !store)
    return true;  // no store to clear is not a failure
  const HRESULT hr = store->ClearHistory();
  return SUCCEEDED(hr) || hr == E_NOTIMPL;
}

}  // namespace orvane
