#pragma once
// What a restore reports from its thread: how far it has come, for every record, and its end.
// Adapters for windows keep the figures and post at most one message per ~30 ms.
#include <cstdint>

namespace orvane {

class RestoreObserver {
 public:
  // `done` of `total` records of the row's sets have been handled.
  virtual void RestoreProgress(std::int32_t done, std::int32_t total) = 0;
  // The restore has ended; the use case gives its outcome on the window's thread.
  virtual void RestoreEnded() = 0;

 protected:
  ~RestoreObserver() = default;
};

}  // namespace orvane
