#pragma once
// The hosts whose cookies the cleaners keep: the REG_MULTI_SZ setting "CookieKeepList", one
// host name per entry. A kept host keeps its own cookies and those of its subdomains:
// "example.org" keeps "example.org", ".example.org" and "www.example.org", not
// "badexample.org".
#include <string>
#include <vector>

#include "platform/registry_port.h"

namespace orvane {

inline constexpr wchar_t kSettingCookieKeepList[] = L"CookieKeepList";

// The host as the list holds it: trimmed, lower case, without leading dots; "" when the text
// is no host name (empty, blanks or characters no host name has, empty labels, too long).
std::wstring NormalizeCookieHost(const std::wstring& text);

// Normalized hosts, each once, in the order given; what is no host name is left out.
std::vector<std::wstring> NormalizeCookieHosts(const std::vector<std::wstring>& texts);

// Whether a cookie of `cookie_host` (as a browser stores it, a leading dot allowed) belongs to
// one of the kept hosts.
bool IsKeptCookieHost(const std::wstring& cookie_host, const std::vector<std::wstring>& kept);

// The setting's hosts, normalized; none when the value is missing or of another type.
std::vector<std::wstring> ReadCookieKeepList(RegistryPort& reg);
// Writes the normalized hosts as REG_MULTI_SZ (an empty list writes an empty value).
void WriteCookieKeepList(RegistryPort& reg, const std::vector<std::wstring>& hosts);

}  // namespace orvane
