/*
 * Turns the update-server settings, or a typed server text, into a host and a port, falling back
 * to the default host and port 80. Both paths share the same port and host grammar.
 */
#include "update/update_server.h"

#include "core/settings.h"

namespace orvane {
namespace {

bool ParsePort(const std::wstring& text, std::uint16_t* port) {
  // Five digits at most keeps the value under 100000, so it cannot overflow. The range test below
  // still refuses "0" and anything above 65535.
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + static_cast<unsigned>(c - L'0');
  }
  if (value == 0 || value > 65535) return false;
  *port = static_cast<std::uint16_t>(value);
  return true;
}

bool ValidHost(const std::wstring& host) {
  if (host.empty()) return false;
  for (wchar_t c : host) {
    // A colon or slash fails here, so "host/path" is refused.
    const bool ok = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
                    c == L'-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool ParseUpdateServer(const std::wstring& text, UpdateServer* server) {
  std::wstring rest = text;
  const std::wstring scheme = L"http://";
  if (rest.size() >= scheme.size() && rest.compare(0, scheme.size(), scheme) == 0) rest.erase(0, scheme.size());
  if (!rest.empty() && rest.back() == L'/') rest.pop_back();
  UpdateServer parsed;
  const std::size_t colon = rest.find(L':');
  parsed.host = rest.substr(0, colon);
  if (colon != std::wstring::npos && !ParsePort(rest.substr(colon + 1), &parsed.port)) return false;
  if (!ValidHost(parsed.host)) return false;
  *server = parsed;
  return true;
}

UpdateServer UpdateServerFromSettings(RegistryPort& registry) {
  UpdateServer server;
  server.host = GetSetting(registry, kSettingUpdateServer);
  // A host setting that carries ":port" contains a colon, so it falls back to the default host.
  if (!ValidHost(server.host)) server.host = kDefaultUpdateHost;
  std::uint16_t port = 80;
  // When the port setting fails to parse, the port stays 80.
  if (ParsePort(GetSetting(registry, kSettingUpdatePort), &port)) server.port = port;
  return server;
}

}  // namespace orvane
