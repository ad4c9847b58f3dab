/*
 * Runs the send-report dialog. Build asks the support use case for a fresh log and shows its plain
 * text. Send checks the form and starts sending the marked-up text, with answers_ as the observer.
 * Each answer reaches TakeAnswer in one of two ways: through the kWmSupportAnswer post, or on a
 * tick of the sending timer. TakeAnswer acts only while sending_ is set. ShowSending switches the
 * button's state, its caption and the timer together. OnEnding and the destructor cancel the send,
 * so an answer that comes later is dropped.
 */
#include "ui/windows/send_log_window.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

constexpr int kWidth = 526, kHeight = 481;
// Moves the dots of the Send button while a report travels, and takes an answer whose post
// was lost.
constexpr UINT_PTR kSendingTimer = 1;
constexpr UINT kSendingTick = 400;

}  // namespace

// Defined outside the anonymous namespace because the header declares it extern.
const wchar_t kSendingCaption[] = L"Sending";

// Cancels with answers_ as OnEnding does, because answers_ is destroyed together with this object.
CSendLogDialog::~CSendLogDialog() { support_.Cancel(answers_); }

bool CSendLogDialog::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, L"Send Report", kWidth, kHeight, kHeight, std::move(closed));
}

void CSendLogDialog::Build() {
  using namespace send_log_ids;
  SetBackground(send_log_places::kHeaderHeight, {}, {});
  AddLabel(kTitle, send_log_places::kTitle, L"ADVANCED REPAIR", L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  AddLabel(kIntro, send_log_places::kIntro, L"Below is the Scan log report of your PC.", L"Arial", 9, FW_BOLD,
           skin::kBodyText);
  log_view_.Create(hwnd(), kLog, Place(send_log_places::kLog), ES_MULTILINE | ES_READONLY | WS_VSCROLL, 8, dpi());
  AddLabel(kNote, send_log_places::kNote,
           L"Do you need a personalized PC repair solution? Describe your problem in details and send us your PC "
           L"scan log report. One of our software Engineers will analyze your case and help you solve your "
           L"technical issues.",
           L"Arial", 8, FW_NORMAL, skin::kSecondaryText, 0);
  AddLabel(kNameLabel, send_log_places::kNameLabel, L"Name:", L"Arial", 9, FW_NORMAL, skin::kBodyText);
  name_.Create(hwnd(), kName, Place(send_log_places::kName), 0, 9, dpi());
  AddLabel(kEmailLabel, send_log_places::kEmailLabel, L"Email:", L"Arial", 9, FW_BOLD, skin::kBodyText);
  email_.Create(hwnd(), kEmail, Place(send_log_places::kEmail), 0, 9, dpi());
  AddLabel(kDescriptionLabel, send_log_places::kDescriptionLabel, L"Description:", L"Arial", 9, FW_NORMAL,
           skin::kBodyText);
  description_.Create(hwnd(), kDescription, Place(send_log_places::kDescription),
                      ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, 9, dpi());
  send_ = &AddButton(kSend, send_log_places::kSend, L"Send Report");
  AddButton(kCancel, send_log_places::kCancel, L"Cancel");

  // Clear drops an answer left from an earlier opening, and SetWindow points the next post at this
  // window. Both happen before any send can start.
  answers_.Clear();
  answers_.SetWindow(hwnd());
  // Reset here so that a window opened again does not refuse Send or ignore answers.
  sending_ = false;
  log_ = support_.BuildLog();
  log_view_.SetText(log_.plain);
  email_.SetText(L"");
  description_.SetText(L"");
  SetFocus(name_.hwnd());
}

LRESULT CSendLogDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kWmSupportAnswer) {
    TakeAnswer();
    return 0;
  }
  if (msg == WM_TIMER && wparam == kSendingTimer) {
    // dots_ runs 0, 1, 2, 3, 0. At 2 the caption reads "Sending..".
    dots_ = (dots_ + 1) % 4;
    send_->SetCaption(kSendingCaption + std::wstring(static_cast<std::size_t>(dots_), L'.'));
    // Each tick also takes an answer whose post never arrived. TakeAnswer returns at once when no
    // answer is kept.
    TakeAnswer();
    return 0;
  }
  return CFlowDialog::Handle(msg, wparam, lparam);
}

void CSendLogDialog::OnCommand(int id) {
  if (id == send_log_ids::kSend) Send();
  else if (id == send_log_ids::kCancel) EndWith(IDCANCEL);
}

void CSendLogDialog::OnEnding() {
  // Closing ends the send at once; its answer, if any still comes, is not taken.
  support_.Cancel(answers_);
  KillTimer(hwnd(), kSendingTimer);
  answers_.SetWindow(nullptr);
  sending_ = false;
}

void CSendLogDialog::Send() {
  // A second press while a report travels does nothing.
  if (sending_) return;
  const std::wstring email = email_.Text(), description = description_.Text();
  const std::wstring problem = CheckSendLogForm(name_.Text(), email, description);
  if (!problem.empty()) {
    Prompt(problem);
    return;
  }
  // ShowSending sets sending_ before the send starts, so an early answer is not dropped by
  // TakeAnswer's sending_ check.
  ShowSending(true);
  support_.StartSendLog(email, description, log_.marked_up, answers_);
}

void CSendLogDialog::ShowSending(bool sending) {
  sending_ = sending;
  dots_ = 0;
  // Focus leaves the button before it goes off, so the keyboard still reaches Cancel.
  if (sending && GetFocus() == send_->hwnd()) SetFocus(GetDlgItem(hwnd(), send_log_ids::kCancel));
  EnableWindow(send_->hwnd(), !sending);
  send_->SetCaption(sending ? std::wstring(kSendingCaption) : L"Send Report");
  if (sending)
    SetTimer(hwnd(), kSendingTimer, kSendingTick, nullptr);
  else
    KillTimer(hwnd(), kSendingTimer);
}

void CSendLogDialog::TakeAnswer() {
  const std::optional<SendLogResult> result = answers_.TakeLogSent();
  // The answer is taken, and so removed, even when not sending, so a stale one is never shown
  // later.
  if (!result || !sending_) return;
  ShowSending(false);
  // The service's own message comes first. After it, the window either closes on success or adds
  // the no-connection hint.
  if (!result->message.empty()) Prompt(result->message);
  if (result->sent) {
    EndWith(IDOK);
    return;
  }
  // Only a PC without a connection is told to check it; a service that failed was named.
  if (result->failure == SupportFailure::kNoConnection) Prompt(kMessageNoConnection);
}

}  // namespace orvane
