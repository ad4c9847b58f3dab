#pragma once
// The support channel: the system log of this PC and sending it with the user's description,
// then the personal solution the service prepares for the case: asking for it, checking what
// it would change on this PC, and running the changes the user confirmed.
#include <string>

#include "platform/ports.h"
#include "support/send_log_form.h"    // CheckSendLogForm and the send-log messages
#include "support/solution_script.h"  // SolutionQueue, DescribeSolution, kSolutionDone
#include "support/support_service.h"  // SendLogResult, StatusResult and the service's messages
#include "support/system_log.h"       // SystemLog: the log as shown and as sent

namespace orvane {

class SupportUseCase {
 public:
  // The product version is the engine's; it must outlive this object.
  SupportUseCase(const Ports& ports, const std::wstring& product_version)
      : ports_(ports), product_version_(product_version) {}

  // The system log, built afresh.
  SystemLog BuildLog() const;
  // Sends the marked-up log with the user's e-mail address and description (the form checked
  // first with CheckSendLogForm); waits for the service's answer.
  SendLogResult SendLog(const std::wstring& email, const std::wstring& description, const std::wstring& marked_up_log);

  // Asks the service whether the case's solution is ready; waits for the answer.
  StatusResult QuerySolution();
  // The changes the solution's commands would make on this PC, checked against it; nothing is
  // changed.
  SolutionQueue CheckSolution(const std::wstring& commands) const;
  // Makes exactly the confirmed changes; returns the closing message (kSolutionDone when all
  // went well).
  std::wstring RunSolution(const SolutionQueue& confirmed);

  // The clock the confirmation of a solution is timed by.
  ClockPort& Clock() const { return *ports_.clock; }

 private:
  Ports ports_;
  const std::wstring& product_version_;
};

}  // namespace orvane
