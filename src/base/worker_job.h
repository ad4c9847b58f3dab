#pragma once
// One piece of work at a time on a worker thread, whose result the starter collects: what the
// windows hand off when it would hold them too long (a report, keeping a long list).
#include <atomic>
#include <functional>
#include <utility>

#include "base/worker_thread.h"

namespace orvane {

template <class Result>
class WorkerJob {
 public:
  WorkerJob() = default;
  WorkerJob(const WorkerJob&) = delete;
  WorkerJob& operator=(const WorkerJob&) = delete;
  ~WorkerJob() { worker_.Join(); }

  // Runs `work` on the worker, then `done` there; false (nothing started) while a job was
  // started and not finished.
  bool Start(std::function<Result()> work, std::function<void()> done) {
    if (started_) return false;
    worker_.Join();  // the last job's thread, finished
    started_ = true;
    busy_.store(true);
    worker_.Launch([this, work = std::move(work), done = std::move(done)] {
      result_ = work();
      busy_.store(false);
      done();
    });
    return true;
  }
  // True from Start until the work is done (its report to `done` may still be under way).
  bool Busy() const { return busy_.load(); }
  // A job was started and not finished.
  bool Started() const { return started_; }
  // On the starter's thread: waits for the worker and hands over the result (Result{} when
  // no job was started).
  Result Finish() {
    if (!started_) return Result{};
    worker_.Join();
    started_ = false;
    return std::move(result_);
  }

 private:
  WorkerThread worker_;
  std::atomic<bool> busy_{false};
  bool started_ = false;
  Result result_{};  // written by the worker before busy_ clears
};

}  // namespace orvane
