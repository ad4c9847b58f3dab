/*
 * Reads small files from the update server and decides whether the server's version file names a
 * different version. FetchSmallFile drives HttpPort::Send with a header callback that caps the
 * read at the announced length, and a block callback that appends up to that cap. It drops the
 * body of any read that did not finish. CheckForNewVersion fetches the version file through it and
 * sorts out transport failures. It then requires status 200, a length and a version text before
 * IsNewerVersion's plain comparison. CheckProblemText turns a failure into a phrase.
 */
#include "update/version_check.h"

#include <algorithm>

#include "update/release_manifest.h"

namespace orvane {

SmallReply FetchSmallFile(HttpPort& http, const UpdateServer& server, const std::wstring& agent,
                          const std::wstring& path, const std::atomic<int>* going, HttpCancel* cancel) {
  HttpRequest request;
  request.agent = agent;
  request.host = server.host;
  request.port = server.port;
  request.path = path;
  request.expected_size = kSmallFileLimit;
  request.cancel = cancel;
  SmallReply small;
  // wanted starts at kSmallFileLimit and shrinks to the announced length when the header callback
  // gives one; an announced length of 7 stops the read after 7 bytes.
  std::size_t wanted = kSmallFileLimit;
  const HttpReply reply = http.Send(
      request,
      [&](const char* data, std::size_t size) {
        // Returning false stops the transfer; with a null going the read is never stopped this
        // way.
        if (going && going->load() == 0) return false;
        const std::size_t take = std::min(size, wanted - small.bytes.size());
        small.bytes.insert(small.bytes.end(), data, data + take);
        // take drops whatever in the last block lies beyond wanted, and returning false once
        // wanted bytes are held ends the read.
        return small.bytes.size() < wanted;
      },
      [&](const HttpReply& head) {
        if (head.has_length) wanted = static_cast<std::size_t>(std::min<std::uint64_t>(head.length, kSmallFileLimit));
      });
  small.sent = reply.sent;
  small.status = reply.status;
  small.has_length = reply.has_length;
  small.read_failed = reply.read_failed;
  small.timed_out = reply.timed_out;
  small.cancelled = reply.cancelled;
  // Only a reply read to its end counts: part of a version or a size is a wrong one.
  if (!reply.sent || reply.read_failed || reply.timed_out || reply.cancelled) small.bytes.clear();
  return small;
}

std::wstring TextOfBytes(const std::vector<std::uint8_t>& bytes) {
  std::wstring text;
  for (std::uint8_t b : bytes) {
    // Reading stops at the first zero byte or at 1024 characters. Each byte becomes one wide
    // character of the same value.
    if (b == 0 || text.size() == 1024) break;
    text.push_back(static_cast<wchar_t>(b));
  }
  return text;
}

bool IsNewerVersion(const std::wstring& server_text, const std::wstring& current_version) {
  if (server_text.empty() || server_text[0] < L'0' || server_text[0] > L'9') return false;
  return server_text != current_version;
}

const wchar_t* CheckProblemText(CheckProblem problem) {
  switch (problem) {
    case CheckProblem::None:
      return L"";
    case CheckProblem::NoConnection:
      return L"there is no internet connection";
    case CheckProblem::Unreachable:
      return L"the update server could not be reached";
    case CheckProblem::TimedOut:
      return L"the update server did not answer in time";
    case CheckProblem::ErrorStatus:
      return L"the update server answered with an error";
    case CheckProblem::NoLength:
      return L"the update server's reply has no length";
    case CheckProblem::Broken:
      return L"the connection to the update server broke";
    case CheckProblem::NotAVersion:
      return L"the update server's version file holds no version number";
  }
  return L"";
}

bool IsVersionText(const std::wstring& text) {
  const wchar_t* blanks = L" \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring::npos) return false;
  const std::size_t last = text.find_last_not_of(blanks);
  std::vector<std::uint32_t> numbers;
  // " 3.0.6\r\n" trims to "3.0.6" and passes; all-blank text fails at the npos test above.
  return ParseVersionNumbers(text.substr(first, last - first + 1), &numbers);
}

VersionCheck CheckForNewVersion(HttpPort& http, const UpdateServer& server, const std::wstring& current_version,
                                HttpCancel* cancel) {
  VersionCheck check;
  const auto failed = [&](CheckProblem problem) {
    check.result = CheckResult::CheckFailed;
    check.problem = problem;
    return check;
  };
  if (!http.IsConnected()) return failed(CheckProblem::NoConnection);
  const SmallReply reply = FetchSmallFile(http, server, L"AutoFindNewVersion", kVersionFilePath, nullptr, cancel);
  check.status = reply.status;
  // A cancelled check keeps result NoAnswer but still records the status.
  if (reply.cancelled) return check;
  // The transport flags are tested in this order, so a timed-out reply reports TimedOut whatever
  // its other flags say.
  if (reply.timed_out) return failed(CheckProblem::TimedOut);
  if (!reply.sent) return failed(CheckProblem::Unreachable);
  if (reply.read_failed) return failed(CheckProblem::Broken);
  // server_text is filled before the status test, so a check that fails on status still carries
  // the error page's text.
  check.server_text = TextOfBytes(reply.bytes);
  // An error status is no version, whatever its page says ("404 Not Found" begins with a digit).
  if (reply.status != 200) return failed(CheckProblem::ErrorStatus);
  if (!reply.has_length) return failed(CheckProblem::NoLength);
  if (!IsVersionText(check.server_text)) return failed(CheckProblem::NotAVersion);
  // Any other version counts as new, a line end after the same one too: no ordering.
  check.result = IsNewerVersion(check.server_text, current_version) ? CheckResult::UpdateAvailable
                                                                     : CheckResult::NoUpdate;
  return check;
}

}  // namespace orvane
