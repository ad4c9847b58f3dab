#pragma once
// What a support call reports, once, from its own thread. A call that was cancelled reports
// nothing.
#include "support/support_service.h"

namespace orvane {

class SupportObserver {
 public:
  virtual void LogSent(const SendLogResult& result) = 0;
  virtual void StatusAnswered(const StatusResult& result) = 0;

 protected:
  ~SupportObserver() = default;
};

}  // namespace orvane
