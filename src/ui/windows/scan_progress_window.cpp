#include "ui/windows/scan_progress_window.h"

#include <commctrl.h>

#include "scan/scan_messages.h"
#include "ui/controls/skin_art.h"
#include "ui/controls/skin_palette.h"
#include "ui/windows/posted_text.h"

namespace orvane {
namespace {

constexpr int kWidth = 528, kHeight = 481, kPlaceHeight = 461;
constexpr int kBandHeight = 70;
constexpr std::size_t kItemTextMax = 70;

// Row of a section in the window, or -1 when the kind does not list it.
struct RowPlace {
  int x = 0, row = -1;
};

RowPlace RowOf(int kind, int section) {
  if (kind == 0 && section >= 0 && section < kRegistrySectionCount) return {section < 7 ? 50 : 300, section % 7};
  if (kind == 1 && section >= kRegistrySectionCount && section < kSectionCount) {
    const int j = section - kRegistrySectionCount;
    return {j < 5 ? 50 : 300, j % 5};
  }
  return {};
}

// The first 70 characters and "..": a pair of surrogates is kept whole.
std::wstring ShownItemText(const std::wstring& text) {
  if (text.size() <= kItemTextMax) return text;
  std::size_t cut = kItemTextMax;
  if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
  return text.substr(0, cut) + L"..";
}

}  // namespace

bool CScanProgressDialog::Open(HWND owner, const SectionFlags& flags, Closed closed) {
  flags_ = flags;
  kind_ = engine_.ScanKind == 1 ? 1 : 0;
  section_count_ = 0;
  completed_ = false;
  if (!CFlowDialog::Open(owner, L"Scan in Progress", kWidth, kHeight, kPlaceHeight, std::move(closed))) return false;
  engine_.StartScan(flags_);
  return true;
}

void CScanProgressDialog::Build() {
  using namespace progress_ids;
  // The sections of the kind sit on one panel, in two columns.
  const int rows = kind_ == 0 ? 7 : 5;
  SetBackground(kBandHeight, {{20, 172, 482, rows * 20 + 18}}, {});
  AddLabel(kTitle, {50, 30, 300, 21}, kind_ == 0 ? L"REGISTRY SCAN" : L"INTERNET & JUNK SCAN", L"Arial", 14,
           FW_NORMAL, skin::kTitleBlue);
  CXColorStatic& subtitle =
      AddLabel(kSubtitle, {50, 90, 460, 21}, L"PC scan in progress. Please wait for a few moments until completion.",
               L"Arial", 9, FW_BOLD, RGB(0, 0, 0));
  // Where the screen's Arial runs wider, a point smaller keeps the sentence whole.
  if (!subtitle.TextFits()) subtitle.SetFont(L"Arial", 8, FW_BOLD);
  // A path too wide for the label loses its middle, not its end.
  item_ = &AddLabel(kItem, {50, 110, 420, 21}, L"", L"Arial", 8, FW_NORMAL, RGB(128, 128, 128),
                    SS_CENTERIMAGE | SS_PATHELLIPSIS);
  RECT bar = Place({50, 130, 420, 21});
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, bar.left, bar.top, bar.right - bar.left,
                         bar.bottom - bar.top, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBar)),
                         GetModuleHandleW(nullptr), nullptr);
  SendMessageW(bar_, PBM_SETRANGE32, 0, 100);
  SendMessageW(bar_, PBM_SETSTEP, 4, 0);
  status_ = &AddLabel(kStatus, {50, 151, 420, 18}, L"Deep System Scan ...", L"Arial", 8, FW_NORMAL,
                      skin::kSecondaryText);

  for (int s = 0; s < kSectionCount; ++s) {
    const RowPlace place = RowOf(kind_, s);
    const bool used = place.row >= 0;
    // The other kind's rows exist but stay hidden and disabled.
    const int x = used ? place.x : 50, r = used ? place.row : 0;
    CXColorStatic& counter =
        AddLabel(kFirstCounter + s, {x, 182 + 20 * r, 25, 21}, L"(0)", L"Arial", 7, FW_NORMAL, RGB(154, 0, 0));
    CXColorStatic& name = AddLabel(kFirstName + s, {x + 25, 180 + 20 * r, 200, 21}, SectionAt(s).progress_label,
                                   L"Arial", 10, FW_NORMAL, skin::kTitleBlue);
    // Where the screen's Arial runs wider, a point smaller keeps the name whole.
    if (!name.TextFits()) name.SetFont(L"Arial", 9, FW_NORMAL);
    counters_[s] = &counter;
    for (CXColorStatic* l : {&counter, &name}) {
      ShowWindow(l->hwnd(), used ? SW_SHOW : SW_HIDE);
      EnableWindow(l->hwnd(), used ? TRUE : FALSE);
    }
  }

  CBitmapButtonEx& stop = AddButton(kStop, {415, 398, 81, 21}, L"Stop Scan");
  stop.SetFont(L"Arial", 8, FW_NORMAL, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  SetFocus(stop.hwnd());

  // The busy wheel is drawn on the panel it turns on; hidden until a section begins.
  RECT wheel = Place({25, 180, 21, 21});
  spinner_.Create(hwnd(), kSpinner, wheel);
  spinner_.SetBackground(skin::kLightPanel);
  spinner_.SetFrames(skin::MakeSpinnerWheel(wheel.right - wheel.left, skin::kLightPanel), 10);
  ShowWindow(spinner_.hwnd(), SW_HIDE);
}

void CScanProgressDialog::PlaceSpinner(int section) {
  const RowPlace place = RowOf(kind_, section);
  if (place.row < 0) return;
  RECT r = Place({place.x - 25, 180 + 20 * place.row, 21, 21});
  SetWindowPos(spinner_.hwnd(), HWND_TOP, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (!spinner_.Animating()) spinner_.Draw();
}

void CScanProgressDialog::OnScanMessage(UINT msg, WPARAM wparam, LPARAM) {
  const int section = static_cast<int>(wparam);
  const bool known = section >= 0 && section < kSectionCount;
  switch (msg) {
    case WM_SCAN_SECTION_BEGIN:
      // Each key family of a section begins anew: the count restarts, the label stays.
      section_count_ = 0;
      if (known) PlaceSpinner(section);
      break;
    case WM_SCAN_ERROR_FOUND:
      ++section_count_;
      if (known) counters_[section]->SetText(L"(" + std::to_wstring(section_count_) + L")");
      break;
    case WM_SCAN_PROGRESS_TEXT:
      item_->SetText(ShownItemText(TakePostedText(wparam)));
      break;
    case WM_SCAN_SECTION_END:
      spinner_.Stop();
      ShowWindow(spinner_.hwnd(), SW_HIDE);
      if (known) SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>((section + 1) * 100 / kSectionCount), 0);
      break;
    case WM_SCAN_CLEAR_TEXT:
      status_->SetText(L"");
      break;
    case WM_SCAN_COMPLETE:
      SendMessageW(bar_, PBM_SETPOS, 100, 0);
      status_->SetText(L"");
      // The thread posts this last: once it has ended the scan list is the interface's again.
      engine_.WaitForScan();
      completed_ = true;
      Prompt(L"The scan completed successfully.");
      EndWith(IDOK);
      break;
  }
}

void CScanProgressDialog::Stop() {
  if (!engine_.IsScanning()) {
    engine_.WaitForScan();  // a scan that just ended: its thread is gone before the list is read
    return;
  }
  engine_.StopScan();
  Prompt(L"The scanning process has been interrupted by the user.");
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
