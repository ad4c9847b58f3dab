#pragma once
// HTTP as the update check, the download and the support service use it: one request to a
// host and port, its reply's status and length, and its body handed over block by block so
// that a large download never sits whole in memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http_cancel.h"

namespace orvane {

// No request waits on the network without end: a connection must be made within the first
// limit, data must keep arriving within the second, and the whole exchange must end within
// the overall limit, which grows with the size of what is sent or expected.
constexpr unsigned kHttpConnectTimeoutMs = 15000;
constexpr unsigned kHttpIdleTimeoutMs = 30000;
constexpr unsigned kHttpOverallBaseMs = 60000;
constexpr unsigned kHttpOverallMsPerMegabyte = 4000;  // a floor of about 256 KB/s

inline unsigned HttpOverallLimitMs(std::uint64_t bytes) {
  const std::uint64_t limit = kHttpOverallBaseMs + bytes / (1024 * 1024) * kHttpOverallMsPerMegabyte;
  return limit > 0xFFFFFFF0u ? 0xFFFFFFF0u : static_cast<unsigned>(limit);
}

// The limits an adapter applies: the constants above in the product; tests shorten them so
// that a silent server is caught in a fraction of a second.
struct HttpLimits {
  unsigned connect_ms = kHttpConnectTimeoutMs;
  unsigned idle_ms = kHttpIdleTimeoutMs;
  unsigned overall_ms = 0;  // 0: HttpOverallLimitMs of what is sent and expected

  unsigned OverallMs(std::uint64_t bytes) const { return overall_ms ? overall_ms : HttpOverallLimitMs(bytes); }
};

struct HttpRequest {
  std::wstring agent;        // the client's name (WinINet's agent, sent as User-Agent)
  std::wstring verb = L"GET";
  std::wstring host;
  std::uint16_t port = 80;
  std::wstring path;         // begins with "/"
  // Extra headers, sent in this order after the ones the HTTP layer writes itself.
  std::vector<std::pair<std::wstring, std::wstring>> headers;
  // The headers above are the whole set, in this order: the HTTP layer adds none of its own
  // (no agent, accept, cache or connection headers), as a service that checks them expects.
  bool exact_headers = false;
  std::string body;          // bytes as sent; empty for GET
  // Bytes the caller expects back (a download's size when known), for the overall limit.
  std::uint64_t expected_size = 0;
  // When set, another thread may end the request at once (the reply then has `cancelled`).
  HttpCancel* cancel = nullptr;
};

struct HttpReply {
  bool sent = false;         // a reply arrived (any status); false: no connection, refused...
  bool stopped = false;      // the body reader asked to stop before the end
  bool read_failed = false;  // the connection broke while the body was read
  bool timed_out = false;    // a time-out above ended the request
  bool cancelled = false;    // the request's HttpCancel ended it
  unsigned status = 0;
  bool has_length = false;   // the reply carried a Content-Length
  std::uint64_t length = 0;
  std::wstring error;        // what went wrong, for logs and messages; "" when sent
};

// Receives the body in blocks of at most kHttpBlock bytes; returns false to stop reading.
using HttpBodyReader = std::function<bool(const char* data, std::size_t size)>;
constexpr std::size_t kHttpBlock = 4096;

class HttpPort {
 public:
  virtual ~HttpPort() = default;
  // Whether the system reports an internet connection at all.
  virtual bool IsConnected() = 0;
  // Sends the request and reads the reply's body through `read` (which may be empty). Before
  // the first block, `on_reply` (when given) sees the status and length.
  virtual HttpReply Send(const HttpRequest& request, const HttpBodyReader& read,
                         const std::function<void(const HttpReply&)>& on_reply = {}) = 0;
};

}  // namespace orvane
