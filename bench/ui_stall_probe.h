#pragma once
// How long the interface thread leaves its input waiting, for benchmarks of any operation the
// windows run: a driver thread posts a harmless message to a message-only window of the
// interface thread every few milliseconds, and the window records how long each waited in
// the queue (behind everything posted before it) until it was handled. A click on Abort or
// the tray waits just as long. Windows only.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <thread>

namespace orvane_bench {

class UiStallProbe {
 public:
  // Made on the interface thread, whose queue it measures.
  explicit UiStallProbe(DWORD period_ms = 10);
  ~UiStallProbe();
  UiStallProbe(const UiStallProbe&) = delete;
  UiStallProbe& operator=(const UiStallProbe&) = delete;

  // Forgets what was measured and starts posting; the posting also stops by itself once
  // `until` (when given) is no longer 0, as when a watched operation has ended.
  void Start(const std::atomic<long long>* until = nullptr);
  // Stops posting; what is still queued is counted when handled.
  void Stop();
  // Every message posted has been handled.
  bool Drained() const { return handled_ == posted_.load(); }
  // The longest wait of a handled probe message, and how many were handled.
  double LongestMs() const { return longest_ms_; }
  std::size_t Handled() const { return handled_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  void Handle(LPARAM posted_at);

  DWORD period_ms_;
  HWND window_ = nullptr;
  double ticks_per_ms_ = 1;
  std::atomic<bool> posting_{false};
  std::atomic<std::size_t> posted_{0};
  std::thread driver_;
  // Written only on the interface thread.
  double longest_ms_ = 0;
  std::size_t handled_ = 0;
};

}  // namespace orvane_bench
