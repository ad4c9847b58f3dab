#pragma once
// The update check thread: waits until a check is requested, asks the server for the latest
// version text and reports UpdateAvailable, NoUpdate, or CheckFailed when no version could be
// learnt (no connection, an error status, no version text, a time-out). A stopped check
// reports nothing.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "base/worker_thread.h"
#include "platform/ports.h"
#include "update/update_observer.h"
#include "update/update_server.h"
#include "update/version_check.h"

namespace orvane {

class CAutoFindNewVersion {
 public:
  // The observer must outlive the thread.
  CAutoFindNewVersion(const Ports& ports, UpdateObserver& observer, UpdateServer server, std::wstring current_version);
  // Stops the thread and waits for it: the object never goes while its thread runs.
  ~CAutoFindNewVersion();
  CAutoFindNewVersion(const CAutoFindNewVersion&) = delete;
  CAutoFindNewVersion& operator=(const CAutoFindNewVersion&) = delete;

  void Start();
  // Lets the check begin now; a thread waiting between its looks wakes at once.
  void RequestCheck();
  // Ends the thread without a result (a request under way is cancelled) and waits.
  void Stop();
  void Wait();
  bool IsRunning() const { return Running.load() != 0; }
  // The last check's outcome; read it after the thread has ended.
  const VersionCheck& Result() const { return result_; }
  // Why the check failed; set before CheckFailed is reported, so readable on that report.
  CheckProblem Problem() const { return problem_.load(); }

  const std::wstring CurrentVersion;
  std::atomic<std::uint8_t> Running{1};         // 1 from construction until the check is done
  std::atomic<std::uint8_t> CheckRequested{0};  // set by the creator to let the check begin
  static constexpr int ReportNoUpdate = 1;      // a result without a new version is reported too

  // How long the thread waits between looks at CheckRequested.
  static constexpr int kPollMilliseconds = 60000;

 private:
  void Run();

  Ports ports_;
  UpdateObserver* observer_;
  UpdateServer server_;
  VersionCheck result_;
  std::atomic<CheckProblem> problem_{CheckProblem::None};
  HttpCancel cancel_;
  std::mutex mutex_;
  std::condition_variable wake_;
  WorkerThread thread_;
};

}  // namespace orvane
