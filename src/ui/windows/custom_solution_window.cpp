/*
 * Shows whether the user's custom solution is ready and runs it in two presses. Open clears the
 * last state, sets asking_ and starts a query; the answer comes through answers_, either as a
 * posted kWmSupportAnswer or picked up by a polling timer, and TakeAnswer shows it once. The first
 * press on Run lists the checked changes from pending_ and turns the button off until the consent
 * timer finds consent_ ready. The second press runs exactly pending_. OnEnding and the destructor
 * both cancel a question still under way.
 */
#include "ui/windows/custom_solution_window.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

// Outer size at 96 dpi; the height is also passed as the place height, so the window is centred on
// its full height.
constexpr int kWidth = 528, kHeight = 481;
// Asks the consent whether the button may come on again.
constexpr UINT_PTR kConsentTimer = 1;
// Every 100 ms the timer asks consent_.Ready(); until it answers yes the Confirm button stays
// disabled.
constexpr UINT kConsentTick = 100;
// Takes an answer whose post was lost while the service is asked.
constexpr UINT_PTR kAskingTimer = 2;
// Every 500 ms the timer calls TakeAnswer, so an answer whose posted message never arrived is
// still taken within about half a second.
constexpr UINT kAskingTick = 500;
// Placed in front of the DescribeSolution text on the review screen; the closing blank line starts
// the list on its own paragraph.
constexpr wchar_t kReviewHeading[] =
    L"Running the solution makes these changes. Every file, folder and registry value it deletes is saved to a "
    L"backup first, so the Restore window can bring it back. What the solution asked for but is left as it is "
    L"comes last, with the reason.\r\n\r\n";

}  // namespace

const wchar_t kSolutionAvailable[] = L"The solution is available. Please read the instructions below.";
const wchar_t kSolutionNotAvailable[] =
    L"Your customized PC repair solution is not available yet. Please allow 24-48 hours. When the solution is "
    L"ready, the button below will become active.";
const wchar_t kSolutionAsking[] = L"Asking the support service whether your solution is ready...";
const wchar_t kSolutionUnreachable[] =
    L"The support service could not be reached, so it is not known whether your solution is ready. Please try "
    L"again later.";
const wchar_t kSolutionReview[] =
    L"Nothing has been changed yet. Please read the changes below, then press Confirm and Run to make them, or "
    L"Cancel to leave your PC as it is.";

// Cancels with answers_ when the object is destroyed as well as in OnEnding, for a window object
// destroyed while a question may still be running.
CCustomSolnDialog::~CCustomSolnDialog() { support_.Cancel(answers_); }

// Status, queue and consent are reset on each opening so nothing from an earlier visit carries
// over. asking_ is set before CFlowDialog::Open because Open calls Build, which reads it to show
// the asking text and keep Run disabled.
bool CCustomSolnDialog::Open(HWND owner, Closed closed) {
  status_ = StatusResult();
  pending_.clear();
  consent_.Reset();
  asking_ = true;
  if (!CFlowDialog::Open(owner, L"Custom Solution", kWidth, kHeight, kHeight, std::move(closed))) {
    // Creation failed: no query starts, and the window must not report itself as asking.
    asking_ = false;
    return false;
  }
  // The timer and the query start only after the window exists, since both need hwnd().
  SetTimer(hwnd(), kAskingTimer, kAskingTick, nullptr);
  support_.StartQuerySolution(answers_);
  return true;
}

// With a known status nothing is asked: asking_ false makes Build go straight to ShowStatus, and
// no timer or query starts.
bool CCustomSolnDialog::OpenWithStatus(HWND owner, const StatusResult& status, Closed closed) {
  status_ = status;
  pending_.clear();
  consent_.Reset();
  asking_ = false;
  return CFlowDialog::Open(owner, L"Custom Solution", kWidth, kHeight, kHeight, std::move(closed));
}

void CCustomSolnDialog::Build() {
  using namespace solution_ids;
  SetBackground(custom_solution_places::kHeaderHeight, {}, {});
  AddLabel(kTitle, custom_solution_places::kTitle, L"ADVANCED REPAIR", L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  AddLabel(kStatusLabel, custom_solution_places::kStatusLabel, L"Solution Status:", L"Arial", 9, FW_BOLD,
           skin::kBodyText);
  status_text_ = &AddLabel(kStatus, custom_solution_places::kStatus, L"", L"Arial", 9, FW_NORMAL, skin::kBodyText, 0);
  AddLabel(kInstructionsLabel, custom_solution_places::kInstructionsLabel, L"Instructions:", L"Arial", 9, FW_BOLD,
           skin::kBodyText);
  instructions_.Create(hwnd(), kInstructions, Place(custom_solution_places::kInstructions),
                       ES_MULTILINE | ES_READONLY | WS_VSCROLL, 9, dpi());
  AddButton(kCancel, custom_solution_places::kCancel, L"Cancel");
  run_ = &AddButton(kRun, custom_solution_places::kRun, L"Run Custom Solution");
  run_->SetFont(L"Arial", 8, FW_NORMAL, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  // answers_ is emptied and pointed at the new window on every build, so an answer left from an
  // earlier opening is dropped.
  answers_.Clear();
  answers_.SetWindow(hwnd());
  // While asking, Run stays off and focus goes to Cancel, the only useful button until TakeAnswer
  // calls ShowStatus.
  if (asking_) {
    status_text_->SetText(kSolutionAsking);
    instructions_.SetText(L"");
    EnableWindow(run_->hwnd(), FALSE);
    SetFocus(GetDlgItem(hwnd(), kCancel));
    return;
  }
  ShowStatus();
}

void CCustomSolnDialog::ShowStatus() {
  // Three cases: a successful call with available set shows the comments and enables Run; a failed
  // call with a failure code shows the unreachable text; anything else, such as a successful call
  // saying not available, shows the not-yet text.
  const bool available = status_.call_ok && status_.available;
  // A question that got no answer says so: whether a solution is on its way is not known.
  const bool unanswered = !status_.call_ok && status_.failure != SupportFailure::kNone;
  status_text_->SetText(available ? kSolutionAvailable : unanswered ? kSolutionUnreachable : kSolutionNotAvailable);
  instructions_.SetText(available ? status_.comments : L"Not Yet Available.");
  EnableWindow(run_->hwnd(), available);
  SetFocus(run_->hwnd());
}

// Both the posted message and the asking timer call this, so it can run more than once for one
// answer; the empty optional and the asking_ check make later calls do nothing.
void CCustomSolnDialog::TakeAnswer() {
  const std::optional<StatusResult> status = answers_.TakeStatus();
  if (!status || !asking_) return;
  asking_ = false;
  KillTimer(hwnd(), kAskingTimer);
  status_ = *status;
  ShowStatus();
  // A failed call that carries a message shows it in a prompt, after the status is already on
  // screen.
  if (!status_.call_ok && !status_.message.empty()) Prompt(status_.message);
}

LRESULT CCustomSolnDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kWmSupportAnswer || (msg == WM_TIMER && wparam == kAskingTimer)) {
    TakeAnswer();
    return 0;
  }
  // BN_PUSHED marks the start of a press on Run; consent_ records it so the confirming press can
  // be required to begin after the list appeared.
  if (msg == WM_COMMAND && LOWORD(wparam) == solution_ids::kRun && HIWORD(wparam) == BN_PUSHED) {
    consent_.PressBegan();
    return 0;
  }
  // The consent timer runs only while the review list waits; it stops itself and enables Run the
  // first time consent_ is ready.
  if (msg == WM_TIMER && wparam == kConsentTimer) {
    if (consent_.Ready()) {
      KillTimer(hwnd(), kConsentTimer);
      EnableWindow(run_->hwnd(), TRUE);
      SetFocus(run_->hwnd());
    }
    return 0;
  }
  return CFlowDialog::Handle(msg, wparam, lparam);
}

void CCustomSolnDialog::OnEnding() {
  // Closing ends a question still under way at once.
  support_.Cancel(answers_);
  // With no window set, answers_ has nowhere to post once this window is destroyed.
  answers_.SetWindow(nullptr);
  asking_ = false;
  // Both timers are stopped before EndWith destroys the window.
  KillTimer(hwnd(), kConsentTimer);
  KillTimer(hwnd(), kAskingTimer);
}

void CCustomSolnDialog::OnCommand(int id) {
  if (id == solution_ids::kRun) Run();
  else if (id == solution_ids::kCancel) EndWith(IDCANCEL);
}

void CCustomSolnDialog::Run() {
  // consent_ classifies the press: kIgnore drops it, kList is a first press, kRun a confirmed one.
  switch (consent_.Pressed()) {
    case ConsentAnswer::kIgnore: return;
    case ConsentAnswer::kList:
      // First press: check the script against this PC and show what it would change.
      pending_ = support_.CheckSolution(status_.commands);
      // An empty queue means the script changes nothing here; the break skips the review and goes
      // straight to running the empty queue.
      if (!pending_.empty()) {
        status_text_->SetText(kSolutionReview);
        instructions_.SetText(kReviewHeading + DescribeSolution(pending_));
        run_->SetCaption(L"Confirm and Run");
        // Marks the list as shown, which AwaitingConfirmation then reports.
        consent_.Listed();
        // Off until the list has been read for a moment; the timer brings it back.
        EnableWindow(run_->hwnd(), FALSE);
        SetTimer(hwnd(), kConsentTimer, kConsentTick, nullptr);
        return;
      }
      break;  // nothing to change: the closing message at once
    case ConsentAnswer::kRun: break;
  }
  // Confirmed (or nothing to change): exactly the listed changes are made.
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const std::wstring log = support_.RunSolution(pending_);
  SetCursor(previous);
  // The queue is emptied whatever the outcome, so any further run needs a new listing.
  pending_.clear();
  Prompt(log);
  // Only the exact done text closes the window with IDOK; any other log has been shown by Prompt
  // and the window stays open with Run off.
  if (log == kSolutionDone) {
    EndWith(IDOK);
    return;
  }
  // Run once: the case is closed, so the button stays off until a new solution arrives.
  status_text_->SetText(L"The solution has been run.");
  run_->SetCaption(L"Run Custom Solution");
  EnableWindow(run_->hwnd(), FALSE);
}

}  // namespace orvane
