#include "ui/windows/session_end_guard.h"

namespace orvane {

const wchar_t kRepairHoldsSessionEndText[] = L"Orvane is finishing a repair";

BOOL CSessionEndGuard::OnQueryEndSession(HWND window) {
  if (!engine_.Repair().IsRunning()) {
    RepairEnded(window);
    return TRUE;
  }
  // Some systems do without the reason (it is only shown): the answer holds the end anyway.
  if (!holding_) holding_ = ShutdownBlockReasonCreate(window, kRepairHoldsSessionEndText) != FALSE;
  engine_.Repair().RequestStop();
  return FALSE;
}

void CSessionEndGuard::OnEndSession(HWND window, bool ending) {
  if (ending) engine_.Repair().Stop();  // the run saves its log and kept problems before it ends
  RepairEnded(window);
}

void CSessionEndGuard::RepairEnded(HWND window) {
  if (!holding_) return;
  ShutdownBlockReasonDestroy(window);
  holding_ = false;
}

}  // namespace orvane
