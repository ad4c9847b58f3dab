#pragma once
// The check for a new version: the server's version file against the running program's
// version text, and the small-file read that the check and the download share.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/http_port.h"
#include "update/update_server.h"

namespace orvane {

// A small reply read whole: at most `limit` bytes and at most the announced length.
struct SmallReply {
  bool sent = false;
  unsigned status = 0;
  bool has_length = false;
  std::vector<std::uint8_t> bytes;
};
constexpr std::size_t kSmallFileLimit = 4095;
// `going` (when given) is asked between blocks; a cleared flag stops the read.
SmallReply FetchSmallFile(HttpPort& http, const UpdateServer& server, const std::wstring& agent,
                          const std::wstring& path, const std::atomic<int>* going = nullptr);

// The bytes as the server's 8-bit text: up to the first zero, at most 1024 characters, each
// byte one character (version texts and sizes are ASCII).
std::wstring TextOfBytes(const std::vector<std::uint8_t>& bytes);

// Newer: the text begins with a digit and differs from the current version in any way (no
// ordering of versions: any other version counts, "3.0.5" followed by a line end too).
bool IsNewerVersion(const std::wstring& server_text, const std::wstring& current_version);

enum class CheckResult : std::uint8_t {
  NoAnswer,         // no connection, no reply or no length: nothing is reported
  NoUpdate,         // the same version, or a reply that is no version (an error page)
  UpdateAvailable,
};

struct VersionCheck {
  CheckResult result = CheckResult::NoAnswer;
  std::wstring server_text;  // what the server's version file said
};

VersionCheck CheckForNewVersion(HttpPort& http, const UpdateServer& server, const std::wstring& current_version);

}  // namespace orvane
