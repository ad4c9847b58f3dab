#pragma once
// An HTTP server in a table, for native tests: each (verb, host, port, path) answers with a
// fixed reply, and every request is kept as it was sent. An answer may also refuse the
// connection or go silent; a silent answer waits, in real time, for the request's cancel or
// for the idle limit, as the real adapter does.
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/http_port.h"

namespace orvane {

struct MemoryHttpAnswer {
  unsigned status = 200;
  std::string body;
  bool with_length = true;  // send a Content-Length
  // Bytes after which the connection breaks (read_failed); npos: the whole body arrives.
  std::size_t break_after = std::string::npos;
  bool refuse = false;               // no connection: nothing is sent
  bool silent = false;               // connects, then says nothing at all
  // Bytes after which the server stops sending without closing; npos: it never stops.
  std::size_t stall_after = std::string::npos;
};

class MemoryHttp : public HttpPort {
 public:
  void SetConnected(bool connected);
  void Answer(const std::wstring& verb, const std::wstring& host, std::uint16_t port,
              const std::wstring& path, MemoryHttpAnswer answer);
  std::vector<HttpRequest> Requests() const;
  // The limits a silent answer waits for (the product's by default).
  void SetLimits(HttpLimits limits);
  // True once a request waits on a silent answer (false after ten seconds without one).
  bool WaitUntilStalled();

  bool IsConnected() override;
  HttpReply Send(const HttpRequest& request, const HttpBodyReader& read,
                 const std::function<void(const HttpReply&)>& on_reply = {}) override;

 private:
  using Key = std::tuple<std::wstring, std::wstring, std::uint16_t, std::wstring>;
  mutable std::mutex mutex_;
  bool connected_ = true;
  std::map<Key, MemoryHttpAnswer> answers_;
  std::vector<HttpRequest> requests_;
  HttpLimits limits_;
  std::condition_variable changed_;
  int stalled_ = 0;
};

}  // namespace orvane
