#pragma once
// The support channel: the system log of this PC and sending it with the user's description,
// then the personal solution the service prepares for the case: asking for it, checking what
// it would change on this PC, and running the changes the user confirmed. The calls to the
// service run on worker threads that report to the caller's observer; the caller may cancel
// its call at any time without waiting for it.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "support/send_log_form.h"     // CheckSendLogForm and the send-log messages
#include "support/solution_script.h"   // SolutionQueue, DescribeSolution, kSolutionDone
#include "support/support_call.h"
#include "support/support_observer.h"  // SupportObserver
#include "support/support_service.h"   // SendLogResult, StatusResult and the service's messages
#include "support/system_log.h"        // SystemLog: the log as shown and as sent

namespace orvane {

class SupportUseCase {
 public:
  // The product version is the engine's; it must outlive this object.
  SupportUseCase(const Ports& ports, const std::wstring& product_version)
      : ports_(ports), product_version_(product_version) {}
  ~SupportUseCase();  // cancels the calls under way and waits for their threads
  SupportUseCase(const SupportUseCase&) = delete;
  SupportUseCase& operator=(const SupportUseCase&) = delete;

  // The system log, built afresh.
  SystemLog BuildLog() const;
  // Sends the marked-up log with the user's e-mail address and description (the form checked
  // first with CheckSendLogForm); waits for the service's answer.
  SendLogResult SendLog(const std::wstring& email, const std::wstring& description, const std::wstring& marked_up_log);
  // The same on a worker thread: returns at once, and the observer hears LogSent. A call
  // this observer still has under way is cancelled first.
  void StartSendLog(const std::wstring& email, const std::wstring& description, const std::wstring& marked_up_log,
                    SupportObserver& observer);

  // Asks the service whether the case's solution is ready; waits for the answer.
  StatusResult QuerySolution();
  // The same on a worker thread; the observer hears StatusAnswered.
  void StartQuerySolution(SupportObserver& observer);

  // Ends the observer's call at once (its request is cancelled) and returns without waiting;
  // the observer hears nothing more from it.
  void Cancel(const SupportObserver& observer);
  // The observer's call is still under way (also after Cancel, until its thread has ended).
  bool IsCalling(const SupportObserver& observer) const;
  // Waits for the threads of the observer's calls; from the thread that starts them.
  void Wait(const SupportObserver& observer);

  // The changes the solution's commands would make on this PC, checked against it; nothing is
  // changed.
  SolutionQueue CheckSolution(const std::wstring& commands) const;
  // Makes exactly the confirmed changes; returns the closing message (kSolutionDone when all
  // went well).
  std::wstring RunSolution(const SolutionQueue& confirmed);

  // The clock the confirmation of a solution is timed by.
  ClockPort& Clock() const { return *ports_.clock; }

 private:
  void Start(SupportObserver& observer, SupportCall::Work work);

  Ports ports_;
  const std::wstring& product_version_;
  // The calls whose threads have not been waited for; those that ended are let go at the
  // next start.
  mutable std::mutex calls_mutex_;
  std::vector<std::unique_ptr<SupportCall>> calls_;
};

}  // namespace orvane
