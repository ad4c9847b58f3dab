#pragma once
// The thread of a worker object: started once, joined by whoever waits for it. Each worker
// keeps its own stop flags; this holds only what they all do with their thread.
#include <functional>
#include <thread>

namespace orvane {

class WorkerThread {
 public:
  WorkerThread() = default;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;
  // The owner joins before its own members go; this is the last guard.
  ~WorkerThread() { Join(); }

  // Runs `body` on a new thread; false (nothing runs) when a thread was already started
  // and not joined.
  bool Launch(std::function<void()> body) {
    if (thread_.joinable()) return false;
    thread_ = std::thread(std::move(body));
    return true;
  }
  // A thread was started and not joined yet.
  bool Launched() const { return thread_.joinable(); }
  // Waits for the end. Called from the worker's own thread (a report that ends the work),
  // it returns at once.
  void Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace orvane
