#include "update/version_check.h"

#include <algorithm>

namespace orvane {

SmallReply FetchSmallFile(HttpPort& http, const UpdateServer& server, const std::wstring& agent,
                          const std::wstring& path, const std::atomic<int>* going) {
  HttpRequest request;
  request.agent = agent;
  request.host = server.host;
  request.port = server.port;
  request.path = path;
  SmallReply small;
  std::size_t wanted = kSmallFileLimit;
  const HttpReply reply = http.Send(
      request,
      [&](const char* data, std::size_t size) {
        if (going && going->load() == 0) return false;
        const std::size_t take = std::min(size, wanted - small.bytes.size());
        small.bytes.insert(small.bytes.end(), data, data + take);
        return small.bytes.size() < wanted;
      },
      [&](const HttpReply& head) {
        if (head.has_length) wanted = static_cast<std::size_t>(std::min<std::uint64_t>(head.length, kSmallFileLimit));
      });
  small.sent = reply.sent;
  small.status = reply.status;
  small.has_length = reply.has_length;
  if (!reply.sent || reply.read_failed) small.bytes.clear();
  return small;
}

std::wstring TextOfBytes(const std::vector<std::uint8_t>& bytes) {
  std::wstring text;
  for (std::uint8_t b : bytes) {
    if (b == 0 || text.size() == 1024) break;
    text.push_back(static_cast<wchar_t>(b));
  }
  return text;
}

bool IsNewerVersion(const std::wstring& server_text, const std::wstring& current_version) {
  if (server_text.empty() || server_text[0] < L'0' || server_text[0] > L'9') return false;
  return server_text != current_version;
}

VersionCheck CheckForNewVersion(HttpPort& http, const UpdateServer& server, const std::wstring& current_version) {
  VersionCheck check;
  if (!http.IsConnected()) return check;
  const SmallReply reply = FetchSmallFile(http, server, L"AutoFindNewVersion", kVersionFilePath);
  if (!reply.sent || !reply.has_length) return check;
  check.server_text = TextOfBytes(reply.bytes);
  // An error status is no version, whatever its page says ("404 Not Found" begins with a digit).
  const bool newer = reply.status == 200 && IsNewerVersion(check.server_text, current_version);
  check.result = newer ? CheckResult::UpdateAvailable : CheckResult::NoUpdate;
  return check;
}

}  // namespace orvane
