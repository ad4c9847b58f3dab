#pragma once
// The custom solution window: whether the personal solution is ready, its instructions, and
// running it. The solution's changes are listed in plain words first and made only when the
// user confirms them with a fresh press once the list has been on screen for a while
// (ui/logic/solution_consent.h); until then the button is off. The window opens at once and
// asks the service on a worker thread; closing it ends the question at once.
#include "engine/support.h"
#include "ui/logic/solution_consent.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/support_edit.h"
#include "ui/windows/support_reply_post.h"

namespace orvane {

namespace solution_ids {
constexpr int kTitle = 1054, kStatusLabel = 1069, kStatus = 1044, kInstructionsLabel = 1068, kInstructions = 1043,
              kRun = 1045, kCancel = IDCANCEL;
}  // namespace solution_ids

extern const wchar_t kSolutionAvailable[];     // "The solution is available. Please read the instructions below."
extern const wchar_t kSolutionNotAvailable[];  // "Your customized PC repair solution is not available yet. ..."
extern const wchar_t kSolutionReview[];        // the status while the changes wait for confirmation
extern const wchar_t kSolutionAsking[];        // the status while the service is asked
extern const wchar_t kSolutionUnreachable[];   // the status after the service gave no answer

class CCustomSolnDialog : public CFlowDialog {
 public:
  explicit CCustomSolnDialog(SupportUseCase& support) : support_(support), consent_(support.Clock()) {}
  ~CCustomSolnDialog() override;
  // Opens the window and asks the service for the solution; the answer fills it in.
  bool Open(HWND owner, Closed closed);
  // Opens the window for a status already known.
  bool OpenWithStatus(HWND owner, const StatusResult& status, Closed closed);
  // The queue waiting for the user's confirmation (empty before Run was pressed once).
  const SolutionQueue& PendingQueue() const { return pending_; }
  bool AwaitingConfirmation() const { return consent_.IsListed(); }
  // The service has been asked and has not answered yet.
  bool IsAsking() const { return asking_; }
  // Whose answers this window takes: for tests that wait for the call's thread.
  const SupportObserver& Answers() const { return answers_; }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void Build() override;
  void OnCommand(int id) override;
  void OnEnding() override;

 private:
  void Run();
  void ShowStatus();
  void TakeAnswer();

  SupportUseCase& support_;
  SupportReplyPost answers_;
  bool asking_ = false;
  StatusResult status_;
  SolutionQueue pending_;
  SolutionConsent consent_;
  CXColorStatic* status_text_ = nullptr;
  CBitmapButtonEx* run_ = nullptr;
  SupportEdit instructions_;
};

}  // namespace orvane
