#pragma once
// HTTP through WinINet: direct connection (no proxy), no cache, no cookies, no dialogs.
//
// Every request runs on a helper thread of its own while the caller waits for its steps
// (reply, each block, the end), a cancel or a limit. WinINet's own time-outs are set too,
// but Wine does not apply them to every step and a handle closed from another thread does
// not end a call blocked on it there; so the caller stops waiting by itself and returns at
// once. A helper left behind ends within the idle limit (the receive time-out that both
// apply), closes its handles and goes; it never calls the caller's functions again.
#include "platform/http_port.h"

namespace orvane {

class Win32Http : public HttpPort {
 public:
  explicit Win32Http(HttpLimits limits = {}) : limits_(limits) {}
  bool IsConnected() override;
  HttpReply Send(const HttpRequest& request, const HttpBodyReader& read,
                 const std::function<void(const HttpReply&)>& on_reply = {}) override;

 private:
  HttpLimits limits_;
};

}  // namespace orvane
