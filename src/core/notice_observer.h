#pragma once
// Where a worker tells something the user may want to know that is no problem record, such as
// a browser database skipped because the browser holds it locked, or a scheduler error. The
// windows ignore notices; the console tool prints them.
#include <string>

namespace orvane {

class NoticeObserver {
 public:
  virtual void Notice(const std::wstring& text) = 0;

 protected:
  ~NoticeObserver() = default;
};

}  // namespace orvane
