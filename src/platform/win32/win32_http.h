#pragma once
// HTTP through WinINet: direct connection (no proxy), no cache, no cookies, no dialogs.
#include "platform/http_port.h"

namespace orvane {

class Win32Http : public HttpPort {
 public:
  bool IsConnected() override;
  HttpReply Send(const HttpRequest& request, const HttpBodyReader& read,
                 const std::function<void(const HttpReply&)>& on_reply = {}) override;
};

}  // namespace orvane
