#pragma once
// The custom solution window: whether the personal solution is ready, its instructions, and
// running it. The solution's changes are listed in plain words first and made only when the
// user confirms them with a fresh press once the list has been on screen for a while
// (ui/logic/solution_consent.h); until then the button is off.
#include "engine/support.h"
#include "ui/logic/solution_consent.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/support_edit.h"

namespace orvane {

namespace solution_ids {
constexpr int kTitle = 1054, kStatusLabel = 1069, kStatus = 1044, kInstructionsLabel = 1068, kInstructions = 1043,
              kRun = 1045, kCancel = IDCANCEL;
}  // namespace solution_ids

extern const wchar_t kSolutionAvailable[];     // "The solution is available. Please read the instructions below."
extern const wchar_t kSolutionNotAvailable[];  // "Your customized PC repair solution is not available yet. ..."
extern const wchar_t kSolutionReview[];        // the status while the changes wait for confirmation

class CCustomSolnDialog : public CFlowDialog {
 public:
  explicit CCustomSolnDialog(SupportUseCase& support) : support_(support), consent_(support.Clock()) {}
  // Asks the service for the solution, then opens the window.
  bool Open(HWND owner, Closed closed);
  // Opens the window for a status already known.
  bool OpenWithStatus(HWND owner, const StatusResult& status, Closed closed);
  // The queue waiting for the user's confirmation (empty before Run was pressed once).
  const SolutionQueue& PendingQueue() const { return pending_; }
  bool AwaitingConfirmation() const { return consent_.IsListed(); }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void Build() override;
  void OnCommand(int id) override;
  void OnEnding() override;

 private:
  void Run();

  SupportUseCase& support_;
  StatusResult status_;
  SolutionQueue pending_;
  SolutionConsent consent_;
  CXColorStatic* status_text_ = nullptr;
  CBitmapButtonEx* run_ = nullptr;
  SupportEdit instructions_;
};

}  // namespace orvane
