#include "ui/windows/repair_progress_window.h"

#include <commctrl.h>

#include "ui/controls/skin_palette.h"
#include "ui/logic/repair_summary.h"
#include "ui/logic/worker_messages.h"
#include "ui/logic/window_places.h"
#include "ui/windows/posted_text.h"

namespace orvane {
namespace {

constexpr int kWidth = 450, kHeight = 413, kPlaceHeight = 393;
// Between progress messages (the last ones of a run, one the queue refused) the window looks
// at the progress state on this timer; a completion never posted is found here too.
constexpr UINT_PTR kStateTimer = 1;
constexpr UINT kStateTimerMs = 100;
}  // namespace

bool CRepairErrorsDialog::Open(HWND owner, const std::vector<bool>& selection, Closed closed) {
  ended_ = false;
  item_serial_ = 0;
  if (!CFlowDialog::Open(owner, L"Repairing Errors", kWidth, kHeight, kPlaceHeight, std::move(closed))) return false;
  observer_.Progress().RepairBegun(0);  // nothing of an earlier run shows
  engine_.Repair().StartSelected(selection, observer_);
  return true;
}

void CRepairErrorsDialog::Build() {
  using namespace repair_ids;
  SetBackground(kFlowBandHeight, {repair_progress_places::kPanel}, {});
  AddLabel(kTitle, repair_progress_places::kTitle, L"REPAIRING", L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  AddLabel(kExplanation, repair_progress_places::kExplanation, L"Please wait until the repair process is completed.",
           L"Arial", 8, FW_BOLD, RGB(0, 0, 0));
  // A key or path too long for the label loses its middle: its root and its name stay.
  item_ = &AddLabel(kItem, repair_progress_places::kItem, L"", L"Arial", 8, FW_NORMAL, RGB(0, 0, 0),
                    SS_CENTERIMAGE | SS_PATHELLIPSIS);
  RECT bar = Place(repair_progress_places::kBar);
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, bar.left, bar.top, bar.right - bar.left,
                         bar.bottom - bar.top, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBar)),
                         GetModuleHandleW(nullptr), nullptr);
  button_ = &AddButton(kAbort, repair_progress_places::kAbort, L"Abort");
  button_->SetFont(L"Arial", 8, FW_NORMAL, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  SetFocus(button_->hwnd());
  SetTimer(hwnd(), kStateTimer, kStateTimerMs, nullptr);
}

LRESULT CRepairErrorsDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_TIMER && wparam == kStateTimer) {
    if (!ended_) ShowProgress();
    return 0;
  }
  return CFlowDialog::Handle(msg, wparam, lparam);
}

void CRepairErrorsDialog::ShowProgress() {
  const RepairProgressState state = observer_.Progress().TakeRepair();
  // The bar only moves forward: a state read late never takes it back.
  const auto position = static_cast<std::int32_t>(SendMessageW(bar_, PBM_GETPOS, 0, 0));
  if (state.handled > position) SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(state.handled), 0);
  if (state.item_serial != item_serial_) {
    item_serial_ = state.item_serial;
    item_->SetText(state.item);
  }
  if (state.completed) Complete();
}

void CRepairErrorsDialog::OnRepairMessage(UINT msg, WPARAM wparam, LPARAM) {
  switch (msg) {
    case WM_REPAIR_BEGIN:
      // The full 32-bit count: a 16-bit bound would wrap past 65535 problems.
      SendMessageW(bar_, PBM_SETRANGE32, 0, static_cast<LPARAM>(wparam));
      break;
    case WM_REPAIR_PROGRESS:
      SendMessageW(bar_, PBM_SETPOS, wparam, 0);
      ShowProgress();
      break;
    case WM_REPAIR_ITEM_TEXT:
      item_->SetText(TakePostedText(wparam));
      break;
    case WM_REPAIR_COMPLETE:
      ShowProgress();
      Complete();
      break;
  }
}

void CRepairErrorsDialog::Complete() {
  if (ended_) return;  // the message and the timer may both find it
  ended_ = true;
  KillTimer(hwnd(), kStateTimer);
  button_->SetCaption(L"Close");
  engine_.Repair().Wait();  // reported last: the outcome is complete once the thread is gone
  const RepairOutcome& outcome = engine_.Repair().Outcome();
  // A run stopped from elsewhere (the session ending) says nothing unless problems failed:
  // the summary tells how far it came.
  const std::wstring text = RepairClosingText(outcome, outcome.stopped);
  if (!text.empty()) Prompt(text, !outcome.not_repaired.empty() ? MB_OK | MB_ICONWARNING : MB_OK);
  OnCommand(repair_ids::kAbort);
}

void CRepairErrorsDialog::OnCommand(int id) {
  if (id != repair_ids::kAbort) return;
  if (!ended_) {
    // Abort only asks: the thread stops after the problem under way, keeps what it never
    // reached and reports its end, which closes this window. The interface never waits on it.
    engine_.Repair().RequestStop();
    EnableWindow(button_->hwnd(), FALSE);
    return;
  }
  engine_.Repair().Stop();  // the thread has ended: returns at once
  EndWith(IDCANCEL);
}

}  // namespace orvane
