#include "ui/windows/scan_results_window.h"

#include "engine/unresolved_problems.h"
#include "ui/controls/skin_palette.h"
#include "ui/logic/report_prompt.h"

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
  SetBackground(70, {{39, 155, 456, 204}},
                {{{65, 158, 130, 22}, L"Section", 8, FW_BOLD, skin::kSecondaryText, line | DT_LEFT},
                 {{184, 158, 60, 22}, L"Details", 8, FW_BOLD, skin::kSecondaryText, line | DT_CENTER},
                 {{255, 158, 66, 22}, L"Problems", 8, FW_BOLD, skin::kSecondaryText, line | DT_RIGHT},
                 {{332, 158, 145, 22}, L"Severity", 8, FW_BOLD, skin::kSecondaryText, line | DT_CENTER},
                 {{50, 373, 265, 21}, L"Problems found:", 12, FW_BOLD, skin::kBodyText, line | DT_RIGHT}},
                {{{40, 95, 454, 31}, skin::kTitleBlue}});
  AddLabel(kTitle, {50, 30, 181, 21}, L"SCAN RESULT", L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  CXColorStatic& heading = AddLabel(kHeading, {100, 100, 351, 21}, L"", L"Arial", 12, FW_BOLD, skin::kWhite);
  CXColorStatic& count = AddLabel(kCount, {320, 373, 181, 21}, L"", L"Arial", 12, FW_BOLD, skin::kAlert);
  list_.Create(hwnd(), kList, Place({40, 182, 454, 176}));
  list_.OpenSection = [this](std::size_t row) { OpenSection(row); };
  AddButton(kRepair, {370, 410, 121, 21}, L"Repair Problems");
  AddButton(kReport, {275, 410, 90, 21}, L"Create Report");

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
  const ScanReportResult result = engine_.WriteScanReport();
  const ReportPrompt prompt = ReportPromptFor(result);
  if (!prompt.ask_to_open) {
    Prompt(prompt.text, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (Prompt(prompt.text, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (open_report_)
    open_report_(result.path);
  else
    engine_.OpenWithShell(result.path);
}

void CScanResultsDialog::Repair() {
  // From here the problems are either in the repair or kept: no way out may keep them twice.
  repair_done_ = true;
  repair_.Open(hwnd(), list_.Results().Selection(), [this](int) {
    const int kept = static_cast<int>(engine_.Repair().Outcome().not_repaired.size());
    // The repair kept what it could not repair: the main window's count follows.
    if (engine_.ProblemCountChanged) engine_.ProblemCountChanged();
    summary_.Open(hwnd(), kept, [this](int) { EndWith(IDOK); });
  });
}

void CScanResultsDialog::OnCloseRequest() {
  // While the repair or its summary is open, they decide when this window goes.
  if (repair_.IsOpen() || summary_.IsOpen()) return;
  if (!repair_done_) IgnoreAllProblems(engine_);
  EndWith(IDCANCEL);
}

void CScanResultsDialog::CloseWithoutRepair() {
  if (section_.IsOpen()) section_.EndWith(IDOK);
  OnCloseRequest();
}

}  // namespace orvane
