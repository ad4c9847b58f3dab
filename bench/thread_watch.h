#pragma once
// When the worker threads an operation started have all ended: the threads of this process
// that were not there at Mark() and are at Started(), waited for on a thread of its own, so
// that the moment is known even while the interface thread is busy. Windows only.
#include <windows.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace orvane_bench {

class ThreadWatch {
 public:
  ThreadWatch() = default;
  ~ThreadWatch();
  ThreadWatch(const ThreadWatch&) = delete;
  ThreadWatch& operator=(const ThreadWatch&) = delete;

  // The threads there before the operation.
  void Mark();
  // Takes the threads started since Mark and begins waiting for their end; false: none.
  bool Started();
  // The performance counter when the last of them ended; 0 while one runs.
  long long EndedAt() const { return ended_at_.load(); }
  const std::atomic<long long>& Ended() const { return ended_at_; }
  std::size_t Count() const { return handles_.size(); }

 private:
  static std::set<DWORD> ThreadIds();

  std::set<DWORD> before_;
  std::vector<HANDLE> handles_;
  std::atomic<long long> ended_at_{0};
  std::thread waiter_;
};

}  // namespace orvane_bench
