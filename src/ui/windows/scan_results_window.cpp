#include "ui/windows/scan_results_window.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/report_prompt.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

constexpr int kWidth = 526, kHeight = 481, kPlaceHeight = 461;

}  // namespace

bool CScanResultsDialog::Open(HWND owner, Closed closed) {
  repair_done_ = false;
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
  if (id == results_ids::kRepair) Repair();
  if (id == results_ids::kReport) Report();
}

void CScanResultsDialog::Report() {
  const ScanReportResult result = engine_.Report().Write();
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
  repair_.Open(hwnd(), list_.Results().Selection(), [this](int) {
    // The repair kept what it could not repair or never reached: the main window's count follows.
    if (engine_.ProblemCountChanged) engine_.ProblemCountChanged();
    summary_.Open(hwnd(), engine_.Repair().Outcome(), [this](int) { EndWith(IDOK); });
  });
}

void CScanResultsDialog::OnCloseRequest() {
  // While the repair or its summary is open, they decide when this window goes.
  if (repair_.IsOpen() || summary_.IsOpen()) return;
  if (!repair_done_) engine_.Ignored().IgnoreAllProblems();
  EndWith(IDCANCEL);
}

void CScanResultsDialog::CloseWithoutRepair() {
  if (section_.IsOpen()) section_.EndWith(IDOK);
  OnCloseRequest();
}

}  // namespace orvane
