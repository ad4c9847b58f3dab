/*
 * Normalizes host names, stores them as a REG_MULTI_SZ under the settings key, and matches cookie
 * hosts against them. Reading splits the value's UTF-16 data at nulls, drops empty entries, then
 * normalizes and removes duplicates. Writing normalizes the same way before encoding, so both
 * directions hold only lower-case hosts without leading or trailing dots. IsKeptCookieHost relies
 * on the kept entries already being normalized and lowers only the cookie host.
 */
#include "core/cookie_keep_list.h"

#include <unordered_set>

#include "base/text.h"
#include "base/utf16.h"
#include "core/settings.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxHostChars = 253;  // the longest name DNS carries
constexpr std::size_t kMaxValueBytes = 1 << 20;

std::wstring Trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return L"";
  // Example: "  a.b \n" gives first 2 and last 4, so substr(2, 3) = "a.b".
  return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

bool HostChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'_' || c == L'.';
}

}  // namespace

std::wstring NormalizeCookieHost(const std::wstring& text) {
  std::wstring host = ToLower(Trimmed(text));
  std::size_t dots = 0;
  while (dots < host.size() && host[dots] == L'.') ++dots;
  host.erase(0, dots);
  if (!host.empty() && host.back() == L'.') host.pop_back();  // the root's dot
  // Checked after the dots are stripped, so a text such as "..." ends up empty and yields "".
  // Example: " .Example.ORG. " becomes "example.org".
  if (host.empty() || host.size() > kMaxHostChars) return L"";
  for (std::size_t i = 0; i < host.size(); ++i) {
    if (!HostChar(host[i])) return L"";
    // Two dots in a row form an empty label, so "a..b" yields "".
    if (host[i] == L'.' && i + 1 < host.size() && host[i + 1] == L'.') return L"";
  }
  return host;
}

std::vector<std::wstring> NormalizeCookieHosts(const std::vector<std::wstring>& texts) {
  std::vector<std::wstring> hosts;
  std::unordered_set<std::wstring> seen;  // a list of thousands is read on every cookie clean
  for (const std::wstring& text : texts) {
    std::wstring host = NormalizeCookieHost(text);
    if (!host.empty() && seen.insert(host).second) hosts.push_back(std::move(host));
  }
  return hosts;
}

bool IsKeptCookieHost(const std::wstring& cookie_host, const std::vector<std::wstring>& kept) {
  if (kept.empty()) return false;
  std::wstring host = ToLower(cookie_host);
  // Only one leading dot is removed, the single dot a browser puts before a domain cookie's host.
  if (!host.empty() && host.front() == L'.') host.erase(0, 1);
  for (const std::wstring& k : kept) {
    if (host == k) return true;
    if (host.size() > k.size() && host[host.size() - k.size() - 1] == L'.' && EndsWith(host, k)) return true;
  }
  return false;
}

std::vector<std::wstring> ReadCookieKeepList(RegistryPort& reg) {
  RegKeyHandle key = 0;
  // A missing settings key reads as an empty list.
  if (reg.OpenKey(kHkeyLocalMachine, kSettingsKey, RegAccess::Read, &key) != kOk) return {};
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  const Status status = reg.QueryValue(key, kSettingCookieKeepList, kMaxValueBytes, &type, &data);
  reg.CloseKey(key);
  if (status != kOk || type != kRegMultiSz) return {};
  std::vector<std::wstring> entries;
  std::wstring entry;
  for (wchar_t c : DecodeUtf16le(data)) {
    if (c != L'\0') {
      entry.push_back(c);
    } else if (!entry.empty()) {
      entries.push_back(std::move(entry));
      entry.clear();
    }
  }
  if (!entry.empty()) entries.push_back(entry);  // a value without its closing nulls
  return NormalizeCookieHosts(entries);
}

void WriteCookieKeepList(RegistryPort& reg, const std::vector<std::wstring>& hosts) {
  std::vector<std::uint8_t> data;
  for (const std::wstring& host : NormalizeCookieHosts(hosts)) {
    AppendUtf16le(host, data);
    data.push_back(0);
    data.push_back(0);
  }
  // The extra null pair ends the multi-string. With no hosts the data is just these two bytes, an
  // empty multi-string.
  data.push_back(0);
  data.push_back(0);
  RegKeyHandle key = 0;
  // A failed create writes nothing and reports nothing.
  if (reg.CreateKey(kHkeyLocalMachine, kSettingsKey, &key) != kOk) return;
  reg.SetValue(key, kSettingCookieKeepList, kRegMultiSz, data);
  reg.CloseKey(key);
}

}  // namespace orvane
