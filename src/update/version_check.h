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
  bool read_failed = false;
  bool timed_out = false;
  bool cancelled = false;
  std::vector<std::uint8_t> bytes;
};
constexpr std::size_t kSmallFileLimit = 4095;
// `going` (when given) is asked between blocks; a cleared flag stops the read. `cancel`
// (when given) ends a request that waits on the server.
SmallReply FetchSmallFile(HttpPort& http, const UpdateServer& server, const std::wstring& agent,
                          const std::wstring& path, const std::atomic<int>* going = nullptr,
                          HttpCancel* cancel = nullptr);

// The bytes as the server's 8-bit text: up to the first zero, at most 1024 characters, each
// byte one character (version texts and sizes are ASCII).
std::wstring TextOfBytes(const std::vector<std::uint8_t>& bytes);

// Newer: the text begins with a digit and differs from the current version in any way (no
// ordering of versions: any other version counts, "3.0.5" followed by a line end too).
bool IsNewerVersion(const std::wstring& server_text, const std::wstring& current_version);

enum class CheckResult : std::uint8_t {
  NoAnswer,         // the check was stopped: nothing is reported
  CheckFailed,      // no version could be learnt: `problem` says why
  NoUpdate,         // the server names the running version
  UpdateAvailable,
};

// Why a check could not tell whether there is a new version. An error page or a text that
// is no version number says nothing about the versions, so it is no "up to date".
enum class CheckProblem : std::uint8_t {
  None,
  NoConnection,  // the system reports no internet connection
  Unreachable,   // no connection to the server
  TimedOut,      // the server did not answer within the limits
  ErrorStatus,   // an HTTP status other than 200
  NoLength,      // the reply carries no length
  Broken,        // the connection broke while the reply was read
  NotAVersion,   // the version file holds no version number
};

// The reason as a phrase ("the update server could not be reached") to follow "could not
// check for updates: ".
const wchar_t* CheckProblemText(CheckProblem problem);

struct VersionCheck {
  CheckResult result = CheckResult::NoAnswer;
  CheckProblem problem = CheckProblem::None;
  unsigned status = 0;       // the HTTP status of the version file, 0 without a reply
  std::wstring server_text;  // what the server's version file said
};

// A version file's text is a version when, without the blanks and line ends around it, it is
// 1 to 4 numbers split by dots.
bool IsVersionText(const std::wstring& text);

VersionCheck CheckForNewVersion(HttpPort& http, const UpdateServer& server, const std::wstring& current_version,
                                HttpCancel* cancel = nullptr);

}  // namespace orvane
