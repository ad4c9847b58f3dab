#include "ui/windows/scan_progress_window.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/logic/worker_messages.h"
#include "ui/controls/skin_art.h"
#include "ui/controls/skin_palette.h"
#include "ui/logic/window_places.h"
#include "ui/windows/posted_text.h"

namespace orvane {
namespace {

constexpr int kWidth = 528, kHeight = 481, kPlaceHeight = 461;
constexpr int kBandHeight = 70;
// Between progress messages (the last ones before a long step) the window looks at the
// progress state on this timer.
constexpr UINT_PTR kStateTimer = 1;
constexpr UINT kStateTimerMs = 100;

}  // namespace

bool CScanProgressDialog::Open(HWND owner, const SectionFlags& flags, Closed closed) {
  flags_ = flags;
  kind_ = ScanKindFromByte(engine_.ScanKind);
  model_.emplace(kind_, flags_);
  counters_.fill(nullptr);
  completed_ = false;
  item_serial_ = 0;
  observer_.Progress().ScanReset();  // nothing of an earlier scan shows
  if (!CFlowDialog::Open(owner, L"Scan in Progress", kWidth, kHeight, kPlaceHeight, std::move(closed))) return false;
  engine_.Scan().Start(flags_, observer_);
  return true;
}

void CScanProgressDialog::Build() {
  using namespace progress_ids;
  // The sections of the kind sit on one panel, in two columns.
  const std::vector<ProgressRow>& rows = model_->rows();
  int top = rows.front().name.y, bottom = top;
  for (const ProgressRow& r : rows) bottom = std::max(bottom, r.name.y + r.name.height);
  const int margin = scan_progress_places::kPanelMargin;
  SetBackground(
      kBandHeight,
      {{scan_progress_places::kPanelLeft, top - margin, scan_progress_places::kPanelWidth, bottom - top + 2 * margin}},
      {});
  AddLabel(kTitle, scan_progress_places::kTitle, kind_ == ScanKind::Junk ? L"INTERNET & JUNK SCAN" : L"REGISTRY SCAN",
           L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  CXColorStatic& subtitle = AddLabel(kSubtitle, scan_progress_places::kSubtitle,
                                     L"PC scan in progress. Please wait for a few moments until completion.", L"Arial",
                                     9, FW_BOLD, RGB(0, 0, 0));
  // Where the screen's Arial runs wider, a point smaller keeps the sentence whole.
  if (!subtitle.TextFits()) subtitle.SetFont(L"Arial", 8, FW_BOLD);
  // A path too wide for the label loses its middle, not its end.
  item_ = &AddLabel(kItem, scan_progress_places::kItem, L"", L"Arial", 8, FW_NORMAL, RGB(128, 128, 128),
                    SS_CENTERIMAGE | SS_PATHELLIPSIS);
  RECT bar = Place(scan_progress_places::kBar);
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, bar.left, bar.top, bar.right - bar.left,
                         bar.bottom - bar.top, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBar)),
                         GetModuleHandleW(nullptr), nullptr);
  SendMessageW(bar_, PBM_SETRANGE32, 0, 100);
  SendMessageW(bar_, PBM_SETSTEP, 4, 0);
  status_ = &AddLabel(kStatus, scan_progress_places::kStatus, L"Deep System Scan ...", L"Arial", 8, FW_NORMAL,
                      skin::kSecondaryText);

  // Only the kind's rows exist; every one of them is listed, chosen or not.
  for (const ProgressRow& row : rows) {
    const orvane::Place c = row.counter, n = row.name;
    CXColorStatic& counter = AddLabel(kFirstCounter + row.section, {c.x, c.y, c.width, c.height}, CounterText(0),
                                      L"Arial", 7, FW_NORMAL, RGB(154, 0, 0));
    CXColorStatic& name = AddLabel(kFirstName + row.section, {n.x, n.y, n.width, n.height}, row.label, L"Arial", 10,
                                   FW_NORMAL, skin::kTitleBlue);
    // Where the screen's Arial runs wider, a point smaller keeps the name whole.
    if (!name.TextFits()) name.SetFont(L"Arial", 9, FW_NORMAL);
    counters_[row.section] = &counter;
  }

  CBitmapButtonEx& stop = AddButton(kStop, scan_progress_places::kStop, L"Stop Scan");
  stop.SetFont(L"Arial", 8, FW_NORMAL, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  SetFocus(stop.hwnd());

  // The busy wheel is drawn on the panel it turns on; hidden until a section begins.
  const orvane::Place first = SpinnerPlace(kind_, rows.front().section);
  RECT wheel = Place({first.x, first.y, first.width, first.height});
  spinner_.Create(hwnd(), kSpinner, wheel);
  spinner_.SetBackground(skin::kLightPanel);
  spinner_.SetFrames(skin::MakeSpinnerWheel(wheel.right - wheel.left, skin::kLightPanel), 10);
  ShowWindow(spinner_.hwnd(), SW_HIDE);
  SetTimer(hwnd(), kStateTimer, kStateTimerMs, nullptr);
}

LRESULT CScanProgressDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_TIMER && wparam == kStateTimer) {
    if (!completed_) ShowProgress();
    return 0;
  }
  return CFlowDialog::Handle(msg, wparam, lparam);
}

void CScanProgressDialog::ShowCounter(int section) {
  if (CXColorStatic* counter = counters_[static_cast<std::size_t>(section)])
    counter->SetText(CounterText(model_->Found(section)));
}

void CScanProgressDialog::ShowProgress() {
  const ScanProgressState state = observer_.Progress().TakeScan();
  for (int s = 0; s < kSectionCount; ++s)
    if (model_->FoundSoFar(s, state.found[static_cast<std::size_t>(s)])) ShowCounter(s);
  if (state.item_serial != item_serial_) {
    item_serial_ = state.item_serial;
    item_->SetText(ScanItemText(state.item));
  }
}

void CScanProgressDialog::ShowModel() {
  if (model_->spinner_shown()) {
    const orvane::Place p = model_->spinner();
    RECT r = Place({p.x, p.y, p.width, p.height});
    SetWindowPos(spinner_.hwnd(), HWND_TOP, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (!spinner_.Animating()) spinner_.Draw();
  } else if (IsWindowVisible(spinner_.hwnd())) {
    spinner_.Stop();
    ShowWindow(spinner_.hwnd(), SW_HIDE);
  }
  // 32-bit range: either way the bar never wraps.
  const BarState bar = model_->Bar();
  SendMessageW(bar_, PBM_SETRANGE32, 0, bar.upper);
  SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(bar.position), 0);
}

void CScanProgressDialog::OnScanMessage(UINT msg, WPARAM wparam, LPARAM) {
  const int section = static_cast<int>(wparam);
  switch (msg) {
    case WM_SCAN_SECTION_BEGIN:
      ShowProgress();
      model_->SectionBegin(section);
      ShowModel();
      break;
    case WM_SCAN_PROGRESS:
      ShowProgress();
      break;
    case WM_SCAN_ERROR_FOUND:
      if (model_->ErrorFound(section)) ShowCounter(section);
      break;
    case WM_SCAN_PROGRESS_TEXT:
      item_->SetText(ScanItemText(TakePostedText(wparam)));
      break;
    case WM_SCAN_SECTION_END:
      ShowProgress();
      model_->SectionEnd(section);
      ShowModel();
      break;
    case WM_SCAN_CLEAR_TEXT:
      status_->SetText(L"");
      break;
    case WM_SCAN_COMPLETE:
      ShowProgress();
      model_->Complete();
      ShowModel();
      status_->SetText(L"");
      // The thread posts this last: once it has ended the scan list is the interface's again.
      engine_.Scan().Wait();
      completed_ = true;
      Prompt(kScanCompletedText);
      EndWith(IDOK);
      break;
  }
}

void CScanProgressDialog::Stop() {
  if (!engine_.Scan().IsRunning()) {
    engine_.Scan().Wait();  // a scan that just ended: its thread is gone before the list is read
    return;
  }
  engine_.Scan().Stop();
  Prompt(kScanInterruptedText);
}

void CScanProgressDialog::OnCommand(int id) {
  if (id != progress_ids::kStop) return;
  Stop();
  EndWith(IDOK);
}

void CScanProgressDialog::OnCloseRequest() {
  Stop();
  EndWith(IDCANCEL);
}

}  // namespace orvane
