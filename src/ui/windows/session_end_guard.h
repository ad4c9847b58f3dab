#pragma once
// A log-off or shutdown while a repair runs. Asked (WM_QUERYENDSESSION), the session end is
// held back with a reason the system shows, and the repair is asked to stop after its current
// problem: it then saves its log and keeps the problems it did not reach, as after Abort.
// Told that the session ends all the same (WM_ENDSESSION), the repair is stopped and waited
// for before the answer, so that nothing of it is lost when the process goes.
#include <windows.h>

#include "engine/engine.h"

namespace orvane {

extern const wchar_t kRepairHoldsSessionEndText[];  // "Orvane is finishing a repair"

class CSessionEndGuard {
 public:
  explicit CSessionEndGuard(CPelluraEngine& engine) : engine_(engine) {}

  // The answer to WM_QUERYENDSESSION: TRUE lets the session end; FALSE while a repair runs.
  BOOL OnQueryEndSession(HWND window);
  // WM_ENDSESSION: when `ending`, returns once a repair under way has stopped and saved.
  void OnEndSession(HWND window, bool ending);
  // The repair has ended: the reason is withdrawn.
  void RepairEnded(HWND window);
  bool Holding() const { return holding_; }

 private:
  CPelluraEngine& engine_;
  bool holding_ = false;  // a reason was given and not yet withdrawn
};

}  // namespace orvane
