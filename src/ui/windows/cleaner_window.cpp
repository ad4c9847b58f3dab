/*
 * Builds the cleaner dialog: a header, a check box with a clickable label for each browser and
 * section in the box tables, and a Scan button. The choice object holds the states. Build loads it
 * from the settings, OnCommand writes each box change into it, and Sync copies every box's checked
 * and enabled state back from it. Scan asks the choice for an accepted scan, stores the browser
 * choice and ends with IDOK; otherwise it prompts and the dialog stays open.
 */
#include "ui/windows/cleaner_window.h"

#include <commctrl.h>

#include "ui/controls/skin_art.h"
#include "ui/controls/skin_palette.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

constexpr int kWidth = 525, kHeight = 482;

PixelRect At(const orvane::Place& p) { return {p.x, p.y, p.width, p.height}; }

}  // namespace

bool CAdvancedScan::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, L"Internet Accelerator", kWidth, kHeight, kHeight, std::move(closed));
}

void CAdvancedScan::AddBox(int box_id, int label_id, const orvane::Place& box, const orvane::Place& label,
                           const wchar_t* text, int points, COLORREF colour) {
  auto check = std::make_unique<CCheckBox>();
  check->Create(hwnd(), box_id, Place(At(box)), L"", check_strip_.get(), Px(13), false);
  boxes_.push_back(std::move(check));
  CXColorStatic& l = AddLabel(label_id, At(label), text, L"Arial", points, FW_NORMAL, colour);
  // A label whose text overflows is tried again one point smaller, once; it is not checked after
  // that.
  if (!l.TextFits()) l.SetFont(L"Arial", points - 1, FW_NORMAL);
  // Only blue labels get a tip, which in Build means the section names; the browser labels are
  // black.
  if (tooltip_ && colour == skin::kTitleBlue) {
    // Each section's name carries a tip that repeats it, for names the label shortens.
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    // TTF_IDISHWND makes uId the label's window handle, and TTF_SUBCLASS lets the tooltip watch
    // that label's mouse messages itself.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = hwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(l.hwnd());
    ti.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

void CAdvancedScan::Build() {
  // Cleared so that building again keeps no check boxes from an earlier build.
  boxes_.clear();
  SetBackground(cleaner_places::kHeaderHeight, {cleaner_places::kBrowserPanel, cleaner_places::kSectionPanel},
                {{cleaner_places::kTitle, L"INTERNET AND JUNK CLEANER", 14, FW_NORMAL, skin::kTitleBlue,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT},
                 {cleaner_places::kIntro, L"Choose the sections to scan and the browsers to clean.", 9, FW_NORMAL,
                  skin::kBodyText, DT_SINGLELINE | DT_VCENTER | DT_LEFT}});
  check_strip_ = skin::MakeCheckStrip(Px(13));

  // The tooltip is owned by the dialog. TTS_ALWAYSTIP shows tips even when the dialog is inactive;
  // below, a tip appears after 350 ms and hides after 4000 ms.
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd(),
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 4000);
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, 350);
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, 350);
  SendMessageW(tooltip_, TTM_SETTIPBKCOLOR, RGB(255, 255, 255), 0);
  SendMessageW(tooltip_, TTM_ACTIVATE, TRUE, 0);

  AddLabel(cleaner_ids::kBrowserLabel, cleaner_places::kBrowserLabel, L"Browser:", L"Arial", 9, FW_NORMAL,
           skin::kTitleBlue);
  for (const CleanerBrowserBox& b : kCleanerBrowserBoxTable)
    AddBox(b.box_id, b.label_id, b.box, b.label, b.label_text, 8, RGB(0, 0, 0));
  for (const CleanerSectionBox& s : kCleanerSectionBoxTable)
    AddBox(s.box_id, s.label_id, s.box, s.label, s.label_text, 10, skin::kTitleBlue);
  CBitmapButtonEx& scan = AddButton(cleaner_ids::kScan, cleaner_places::kScan, L"Scan");
  scan.SetFont(L"Arial", 9, FW_BOLD, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);

  // The choice must be loaded before Sync, which copies its states onto the boxes just created.
  OpenCleanerChoice(choice_, engine_.Settings());
  Sync();
  SetFocus(scan.hwnd());
}

void CAdvancedScan::Sync() {
  auto show = [this](int id, const BoxState& state) {
    HWND box = GetDlgItem(hwnd(), id);
    SendMessageW(box, BM_SETCHECK, state.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableWindow(box, state.enabled ? TRUE : FALSE);
  };
  for (int k = 0; k < kCleanerSectionBoxes; ++k) show(kCleanerSectionBoxTable[k].box_id, choice_.Section(k));
  // Three browser boxes are shown: the first three entries of the browser table.
  for (int b = 0; b < 3; ++b) show(kCleanerBrowserBoxTable[b].box_id, choice_.Browser(b));
}

void CAdvancedScan::Scan() {
  const CleanerScan scan = choice_.Scan();
  if (!scan.accepted) {
    Prompt(kChooseASectionText);
    return;
  }
  StoreBrowserChoice(scan, engine_.Settings());
  EndWith(IDOK);
}

void CAdvancedScan::OnCommand(int id) {
  if (id == cleaner_ids::kScan) {
    Scan();
    return;
  }
  auto checked = [this](int box_id) {
    return SendMessageW(GetDlgItem(hwnd(), box_id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  };
  for (int k = 0; k < kCleanerSectionBoxes; ++k) {
    const CleanerSectionBox& s = kCleanerSectionBoxTable[k];
    // A press on a name toggles its box, as with a standard check box.
    if (id == s.label_id) SendMessageW(GetDlgItem(hwnd(), s.box_id), BM_CLICK, 0, 0);
    if (id == s.box_id) choice_.SetSection(k, checked(s.box_id));
  }
  for (int b = 0; b < 3; ++b) {
    const CleanerBrowserBox& br = kCleanerBrowserBoxTable[b];
    if (id == br.label_id) SendMessageW(GetDlgItem(hwnd(), br.box_id), BM_CLICK, 0, 0);
    if (id == br.box_id) choice_.SetBrowser(b, checked(br.box_id));
  }
  // Runs after every command, so that boxes the choice enables, disables or checks in response are
  // shown at once.
  Sync();
}

}  // namespace orvane
