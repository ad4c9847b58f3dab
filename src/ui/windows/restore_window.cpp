/*
 * Runs the restore window over a CRestoreRows model shown in a CReportList. Build lays out the
 * controls, empties both rows_ and the list, and starts the backup search. Each set it finds
 * reaches OnBackupFileFound, which adds a row or renames an existing one. A restore runs on rows_
 * with progress_, which posts progress and end messages back here; two timers delay the progress
 * display and poll for the end. EndRestore alone finishes a restore.
 */
#include "ui/windows/restore_window.h"

#include <commctrl.h>

#include "ui/controls/skin_palette.h"
#include "ui/logic/progress_bar.h"

namespace orvane {
namespace {

// The restore's reports, posted by its worker to this window alone.
constexpr UINT kRestoreProgressMessage = WM_APP + 400;
constexpr UINT kRestoreEndedMessage = WM_APP + 401;
// Shows the progress once the restore has run a second; checks for its end meanwhile, so a
// report that could not be posted never leaves the window waiting.
constexpr UINT_PTR kShowProgressTimer = 1, kEndCheckTimer = 2;
constexpr UINT kEndCheckMs = 250;

}  // namespace

void CRestoreBackupsDialog::ProgressPoster::Notify(bool ended) {
  PostMessageW(window_, ended ? kRestoreEndedMessage : kRestoreProgressMessage, 0, 0);
}

CRestoreBackupsDialog::~CRestoreBackupsDialog() { rows_.Wait(); }

bool CRestoreBackupsDialog::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, kRestoreCaption, kRestoreWidth, kRestoreHeight, kRestorePlaceHeight,
                           std::move(closed));
}

void CRestoreBackupsDialog::Build() {
  using namespace restore_ids;
  SetBackground(60, {}, {});
  for (const WindowControl& c : RestoreWindowControls()) {
    switch (c.id) {
      case kTitle:
        AddLabel(c.id, c.place, c.text, L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
        break;
      case kExplanation:
        explanation_ = &AddLabel(c.id, c.place, c.text, L"Arial", 8, FW_NORMAL, RGB(0, 0, 0), 0);
        break;
      case kList:
        list_.Create(hwnd(), c.id, Place(c.place), RestoreListColumns(), dpi());
        break;
      default:
        AddButton(c.id, c.place, c.text);
        break;
    }
  }
  progress_text_ = &AddLabel(kProgressText, restore_places::kProgressText, L"", L"Arial", 8, FW_BOLD, RGB(0, 0, 0));
  RECT bar = Place(restore_places::kProgressBar);
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD, bar.left, bar.top, bar.right - bar.left,
                         bar.bottom - bar.top, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProgressBar)),
                         GetModuleHandleW(nullptr), nullptr);
  // The progress line and bar start hidden, with the explanation showing, and progress_ learns the
  // window before any restore can post to it.
  ShowProgress(false);
  progress_.SetWindow(hwnd());
  restoring_ = false;
  // The rows come from the search's reports, in the order it finds the sets.
  rows_.Clear();
  list_.Clear();
  rows_.Find(observer_);
  SetFocus(list_.hwnd());
}

bool CRestoreBackupsDialog::ShowsProgress() const { return bar_ && IsWindowVisible(bar_); }

void CRestoreBackupsDialog::OnBackupFileFound(const std::wstring& index_path) {
  if (!IsOpen()) return;
  const std::size_t rows = rows_.Rows().size();
  // A path that rows_ refuses changes nothing. Comparing the row count before and after tells a
  // new run, which is appended, from a set joined to a run already listed.
  if (!rows_.Add(index_path)) return;
  if (rows_.Rows().size() > rows) {
    const BackupSetRow& row = rows_.Rows().back();
    list_.AppendRow({row.name, row.date});
    return;
  }
  // Another set of a listed run: its row's name may change ("... and cleaning").
  for (std::size_t i = 0; i < rows_.Rows().size(); ++i) {
    const BackupSetRow& row = rows_.Rows()[i];
    // Only the row whose latest path is the reported one has its name cell rewritten.
    if (row.paths.back() == index_path) list_.SetText(static_cast<int>(i), 0, row.name);
  }
}

void CRestoreBackupsDialog::OnCommand(int id) {
  using namespace restore_ids;
  if (restoring_) return;  // the buttons are off meanwhile; a queued click changes nothing
  switch (id) {
    case kRestore:
      AskAndRestore();
      break;
    case kDelete:
      Show(rows_.Delete(list_.SelectedRow()));
      break;
    case kClose:
      EndWith(IDCANCEL);
      break;
  }
}

void CRestoreBackupsDialog::OnCloseRequest() {
  // A restore half done would leave the sets and the computer in between: it runs to its end.
  if (!restoring_) EndWith(IDCANCEL);
}

void CRestoreBackupsDialog::AskAndRestore() {
  const int row = list_.SelectedRow();
  const std::wstring question = rows_.Question(row);
  if (question.empty()) {
    Prompt(kRestoreNoSelection);
    return;
  }
  // Any answer but Yes leaves everything unchanged; if Start refuses, restoring_ stays false and
  // the buttons stay enabled.
  if (Prompt(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  progress_.Reset();
  if (!rows_.Start(row, progress_)) return;
  restoring_ = true;
  for (int id : {restore_ids::kDelete, restore_ids::kRestore, restore_ids::kClose})
    EnableWindow(GetDlgItem(hwnd(), id), FALSE);
  SetTimer(hwnd(), kShowProgressTimer, kRestoreProgressDelayMs, nullptr);
  // The end check ticks every 250 ms alongside the restore, so an end message that never arrives
  // delays EndRestore by at most one tick.
  SetTimer(hwnd(), kEndCheckTimer, kEndCheckMs, nullptr);
}

void CRestoreBackupsDialog::ShowProgress(bool shown) {
  ShowWindow(explanation_->hwnd(), shown ? SW_HIDE : SW_SHOW);
  ShowWindow(progress_text_->hwnd(), shown ? SW_SHOW : SW_HIDE);
  ShowWindow(bar_, shown ? SW_SHOW : SW_HIDE);
  if (shown) UpdateProgress();
}

void CRestoreBackupsDialog::UpdateProgress() {
  if (!ShowsProgress()) return;
  const std::int32_t done = progress_.Done(), total = progress_.Total();
  const BarState bar = BarFor(done, total);
  SendMessageW(bar_, PBM_SETRANGE32, 0, bar.upper);
  SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(bar.position), 0);
  progress_text_->SetText(RestoreProgressText(done, total));
}

void CRestoreBackupsDialog::EndRestore() {
  // Both the end message and the end-check tick call this. It acts once, and only after rows_ no
  // longer reports a restore running; an earlier call returns and the next tick tries again.
  if (!restoring_ || rows_.Restoring()) return;
  restoring_ = false;
  KillTimer(hwnd(), kShowProgressTimer);
  KillTimer(hwnd(), kEndCheckTimer);
  ShowProgress(false);
  for (int id : {restore_ids::kDelete, restore_ids::kRestore, restore_ids::kClose})
    EnableWindow(GetDlgItem(hwnd(), id), TRUE);
  SetFocus(list_.hwnd());
  // The buttons are enabled and the focus returned before the result is shown, so any prompt that
  // Show raises appears over a usable window.
  Show(rows_.Finish());
}

LRESULT CRestoreBackupsDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case kRestoreProgressMessage:
      UpdateProgress();
      return 0;
    case kRestoreEndedMessage:
      EndRestore();
      return 0;
    case WM_TIMER:
      if (wparam == kShowProgressTimer) {
        // The show-progress timer fires once: it is killed on its first tick, and it shows the
        // progress only if the restore is still running.
        KillTimer(hwnd(), kShowProgressTimer);
        if (restoring_) ShowProgress(true);
        return 0;
      }
      if (wparam == kEndCheckTimer) {
        EndRestore();
        return 0;
      }
      break;
  }
  return CFlowDialog::Handle(msg, wparam, lparam);
}

void CRestoreBackupsDialog::Show(const RestorePress& press) {
  // The row is deleted before the selection is set, so selected_after counts rows after the
  // deletion. An empty message raises no prompt.
  if (press.removed_row >= 0) list_.DeleteRow(press.removed_row);
  list_.Select(press.selected_after);
  if (!press.message.empty()) Prompt(press.message);
}

}  // namespace orvane
