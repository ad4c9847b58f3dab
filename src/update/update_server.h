#pragma once
// Where updates come from: one plain-HTTP server (settings "UpdateServer" and "UpdatePort"
// under the program's key, with defaults) and the files it serves.
#include <cstdint>
#include <string>

#include "platform/registry_port.h"

namespace orvane {

struct UpdateServer {
  std::wstring host;
  std::uint16_t port = 80;
};

inline constexpr wchar_t kSettingUpdateServer[] = L"UpdateServer";
inline constexpr wchar_t kSettingUpdatePort[] = L"UpdatePort";
inline constexpr wchar_t kDefaultUpdateHost[] = L"update.orvane.example";

inline constexpr wchar_t kVersionFilePath[] = L"/orvane-latest-version/orvane_version.txt";
inline constexpr wchar_t kSizeFilePath[] = L"/orvane-latest-version/orvane_appsize.txt";
inline constexpr wchar_t kProgramFilePath[] = L"/orvane-latest-version/OrvaneB.exe";
// The signed release manifest (version, size and SHA-256 of the program file; see
// release_manifest.h) and its detached signature, made with the release key.
inline constexpr wchar_t kManifestFilePath[] = L"/orvane-latest-version/orvane_manifest.txt";
inline constexpr wchar_t kSignatureFilePath[] = L"/orvane-latest-version/orvane_manifest.txt.sig";

// The settings' server; the default host and port 80 where a setting is empty or not valid.
UpdateServer UpdateServerFromSettings(RegistryPort& registry);
// "host", "host:port", "http://host[:port][/]"; false for anything else (https, a path, a
// port outside 1..65535, an empty host).
bool ParseUpdateServer(const std::wstring& text, UpdateServer* server);

}  // namespace orvane
