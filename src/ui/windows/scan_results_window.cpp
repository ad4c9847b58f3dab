/*
 * Runs the results window. Build fills the list and its labels, and the buttons either hand the
 * selection to the repair or start writing the report. Writing the report and keeping the problems
 * are begun on the engine with EndPoster as the observer, which posts private messages back here;
 * Handle and ReportWritten then finish the work and clear busy_. busy_ names which worker is
 * running. repair_done_ records that the problems went to the repair, so no later way out keeps
 * them a second time.
 */
#include "ui/windows/scan_results_window.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/report_prompt.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

constexpr int kWidth = 526, kHeight = 481, kPlaceHeight = 461;
// Posted by EndPoster when a worker ends and answered in Handle, on this window's thread.
constexpr UINT kReportWrittenMessage = WM_APP + 410;
constexpr UINT kProblemsKeptMessage = WM_APP + 411;

}  // namespace

CScanResultsDialog::~CScanResultsDialog() {
  // Finishes whichever worker busy_ names while the engine objects it reports to still exist.
  if (busy_ == Work::Report) engine_.Report().FinishWrite();
  if (busy_ == Work::Keep) engine_.Ignored().FinishIgnore();
}

void CScanResultsDialog::EndPoster::ReportWritten() { PostMessageW(window_, kReportWrittenMessage, 0, 0); }
void CScanResultsDialog::EndPoster::ProblemsIgnored() { PostMessageW(window_, kProblemsKeptMessage, 0, 0); }

bool CScanResultsDialog::Open(HWND owner, Closed closed) {
  if (IsOpen()) return false;  // still keeping the last list's problems, or showing them
  // Starts each opening clean; shown_ gets its value in Build.
  repair_done_ = false;
  busy_ = Work::None;
  shown_ = 0;
  return CFlowDialog::Open(owner, L"Repair Problems", kWidth, kHeight, kPlaceHeight, std::move(closed));
}

void CScanResultsDialog::Build() {
  using namespace results_ids;
  const UINT line = DT_SINGLELINE | DT_VCENTER;
  // A dark band carries the white heading; column names sit above the list.
  SetBackground(
      kFlowBandHeight, {scan_results_places::kPanel},
      {{scan_results_places::kSectionHeading, L"Section", 8, FW_BOLD, skin::kSecondaryText, line | DT_LEFT},
       {scan_results_places::kDetailsHeading, L"Details", 8, FW_BOLD, skin::kSecondaryText, line | DT_CENTER},
       {scan_results_places::kProblemsHeading, L"Problems", 8, FW_BOLD, skin::kSecondaryText, line | DT_RIGHT},
       {scan_results_places::kSeverityHeading, L"Severity", 8, FW_BOLD, skin::kSecondaryText, line | DT_CENTER},
       {scan_results_places::kFoundCaption, L"Problems found:", 12, FW_BOLD, skin::kBodyText, line | DT_RIGHT}},
      {{scan_results_places::kHeadingBand, skin::kTitleBlue}});
  AddLabel(kTitle, scan_results_places::kTitle, L"SCAN RESULT", L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  CXColorStatic& heading = AddLabel(kHeading, scan_results_places::kHeading, L"", L"Arial", 12, FW_BOLD, skin::kWhite);
  CXColorStatic& count = AddLabel(kCount, scan_results_places::kCount, L"", L"Arial", 12, FW_BOLD, skin::kAlert);
  list_.Create(hwnd(), kList, Place(scan_results_places::kList));
  list_.OpenSection = [this](std::size_t row) { OpenSection(row); };
  list_.SetAccessibleName(L"Problems by section");
  AddButton(kRepair, scan_results_places::kRepair, L"Repair Problems");
  AddButton(kReport, scan_results_places::kReport, L"Create Report");

  // The poster gets this window's handle before the buttons that can start a worker are usable.
  end_poster_.SetWindow(hwnd());
  // shown_ is the number of problems, and it sets both the heading and the count text.
  shown_ = list_.Fill(engine_.ScanList(), engine_.Counters());
  heading.SetText(ResultsHeading(shown_));
  count.SetText(ResultsCountText(shown_));
  SetFocus(GetDlgItem(hwnd(), kRepair));
}

void CScanResultsDialog::OpenSection(std::size_t index) {
  section_.SetPrompts(nullptr);
  section_.Open(hwnd(), engine_.ScanList(), list_.Results(), index, [this](int) {
    // The row's square keeps its state; its items may have changed.
    InvalidateRect(list_.hwnd(), nullptr, FALSE);
  });
}

void CScanResultsDialog::OnCommand(int id) {
  // Commands are ignored while a worker runs, in addition to the buttons being disabled.
  if (Busy()) return;
  if (id == results_ids::kRepair) Repair();
  if (id == results_ids::kReport) Report();
}

void CScanResultsDialog::SetBusy(Work work) {
  busy_ = work;
  // The buttons and the list are enabled only when no work is running; focus goes back to Repair
  // when the work ends.
  const BOOL on = work == Work::None;
  for (int id : {results_ids::kRepair, results_ids::kReport, results_ids::kList}) EnableWindow(GetDlgItem(hwnd(), id), on);
  if (on) SetFocus(GetDlgItem(hwnd(), results_ids::kRepair));
}

void CScanResultsDialog::Report() {
  // The window becomes busy only if the engine accepted the write; otherwise nothing changes.
  if (engine_.Report().StartWrite(end_poster_)) SetBusy(Work::Report);
}

void CScanResultsDialog::ReportWritten() {
  // A message that arrives when no report is pending, or while the writer still reports Writing,
  // is ignored; only then is the result collected with FinishWrite.
  if (busy_ != Work::Report || engine_.Report().Writing()) return;
  const ScanReportResult result = engine_.Report().FinishWrite();
  SetBusy(Work::None);
  // The prompt either only informs or asks whether to open the report; on Yes, the opener set with
  // SetReportOpener is used if there is one, else the engine's Open.
  const ReportPrompt prompt = ReportPromptFor(result);
  if (!prompt.ask_to_open) {
    Prompt(prompt.text, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (Prompt(prompt.text, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (open_report_)
    open_report_(result.path);
  else
    engine_.Report().Open(result.path);
}

void CScanResultsDialog::Repair() {
  // From here the problems are either in the repair or kept: no way out may keep them twice.
  repair_done_ = true;
  // The repair gets the current selection; when it closes, the summary opens, and closing the
  // summary ends this window with IDOK.
  repair_.Open(hwnd(), list_.Results().Selection(), [this](int) {
    // The repair kept what it could not repair or never reached: the main window's count follows.
    if (engine_.ProblemCountChanged) engine_.ProblemCountChanged();
    summary_.Open(hwnd(), engine_.Repair().Outcome(), [this](int) { EndWith(IDOK); });
  });
}

void CScanResultsDialog::OnCloseRequest() {
  // While the repair or its summary is open, they decide when this window goes; while a
  // worker runs, its end does.
  if (repair_.IsOpen() || summary_.IsOpen() || Busy()) return;
  // If the problems did not go to the repair, a worker keeps them and the window stays until
  // kProblemsKeptMessage; if the start is refused, the window closes at once.
  if (!repair_done_ && engine_.Ignored().StartIgnoreAll(end_poster_)) {
    SetBusy(Work::Keep);
    return;
  }
  EndWith(IDCANCEL);
}

void CScanResultsDialog::CloseWithoutRepair() {
  // Closing the section window with IDOK keeps its changes.
  if (section_.IsOpen()) section_.EndWith(IDOK);
  // The program is ending: the problems are kept before it does.
  if (busy_ == Work::Report) {
    engine_.Report().FinishWrite();
    SetBusy(Work::None);
  }
  if (busy_ == Work::Keep) {
    engine_.Ignored().FinishIgnore();
    SetBusy(Work::None);
    EndWith(IDCANCEL);
    return;
  }
  // While the repair or its summary is open, this window stays open and nothing is kept here.
  if (repair_.IsOpen() || summary_.IsOpen()) return;
  if (!repair_done_) engine_.Ignored().IgnoreAllProblems();
  EndWith(IDCANCEL);
}

LRESULT CScanResultsDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case kReportWrittenMessage:
      ReportWritten();
      return 0;
    case kProblemsKeptMessage:
      // Same guard as ReportWritten: the message is acted on only while keeping is pending and the
      // worker has stopped.
      if (busy_ == Work::Keep && !engine_.Ignored().Ignoring()) {
        engine_.Ignored().FinishIgnore();
        SetBusy(Work::None);
        EndWith(IDCANCEL);
      }
      return 0;
  }
  return CFlowDialog::Handle(msg, wparam, lparam);
}

}  // namespace orvane
