#include "ui/windows/repair_summary_window.h"

#include "ui/controls/skin_palette.h"

namespace orvane {
namespace {

constexpr int kWidth = 510, kHeight = 470;
constexpr int kRowTop = 102, kRowStep = 22;
constexpr COLORREF kNameColour = RGB(19, 155, 175);
constexpr COLORREF kTotalColour = RGB(13, 91, 153);

}  // namespace

bool CResultStatus::Open(HWND owner, int kept_back, Closed closed) {
  kept_back_ = kept_back;
  return CFlowDialog::Open(owner, L"Repair results summary", kWidth, kHeight, kHeight, std::move(closed));
}

void CResultStatus::Build() {
  using namespace summary_ids;
  const bool junk = engine_.ScanKind == 1;
  const int first = junk ? kRegistrySectionCount : 0, last = junk ? kSectionCount : kRegistrySectionCount;
  const int rows = last - first;
  // The picture: title, column headings, a ruled table of the rows shown, the summary bar.
  std::vector<PixelRect> panels = {{40, 74, 440, 26}, {40, 386, 440, 26}};
  for (int r = 0; r < rows; ++r) panels.push_back({40, kRowTop + kRowStep * r - 2 + kRowStep - 1, 440, 1});
  const UINT line = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  SetBackground(66, panels,
                {{{50, 30, 300, 24}, L"REPAIR SUMMARY", 14, FW_NORMAL, skin::kTitleBlue, line},
                 {{50, 74, 200, 26}, junk ? L"Section" : L"Registry Section", 9, FW_BOLD, skin::kBodyText, line},
                 {{270, 74, 70, 26}, L"Errors", 9, FW_BOLD, skin::kBodyText, line},
                 {{350, 74, 70, 26}, L"Cleaned", 9, FW_BOLD, skin::kBodyText, line},
                 {{420, 74, 60, 26}, L"Ignored", 9, FW_BOLD, skin::kBodyText, line},
                 {{50, 386, 200, 26}, L"Error Summary", 10, FW_BOLD, skin::kBodyText, line}});

  SectionCounters& counters = engine_.Counters();
  AddLabel(kTotalFound, {270, 390, 60, 21}, counters.TotalFoundText(), L"Arial", 12, FW_BOLD, kTotalColour);
  AddLabel(kTotalRepaired, {350, 390, 60, 21}, counters.TotalRepairedText(), L"Arial", 12, FW_BOLD, kTotalColour);
  AddLabel(kTotalIgnored, {420, 390, 60, 21}, counters.TotalIgnoredText(), L"Arial", 12, FW_BOLD, kTotalColour);
  for (int s = 0; s < kSectionCount; ++s) {
    const bool shown = s >= first && s < last;
    const int y = kRowTop + kRowStep * (shown ? s - first : 0);
    // The names get the room up to the first number, so none is cut.
    CXColorStatic* labels[] = {
        &AddLabel(kFirstRow + 4 * s, {50, y, 210, 21}, SectionReportName(s), L"Arial", 10, FW_NORMAL, kNameColour),
        &AddLabel(kFirstRow + 4 * s + 1, {270, y, 40, 21}, counters.FoundText(s), L"Arial", 10, FW_NORMAL, 0),
        &AddLabel(kFirstRow + 4 * s + 2, {350, y, 40, 21}, counters.RepairedText(s), L"Arial", 10, FW_NORMAL, 0),
        &AddLabel(kFirstRow + 4 * s + 3, {junk ? 430 : 420, y, 40, 21}, counters.IgnoredText(s), L"Arial", 10,
                  FW_NORMAL, 0)};
    for (CXColorStatic* l : labels) {
      ShowWindow(l->hwnd(), shown ? SW_SHOW : SW_HIDE);
      EnableWindow(l->hwnd(), shown ? TRUE : FALSE);
    }
  }
  if (kept_back_ > 0)
    AddLabel(kNote, {50, 415, 340, 21},
             std::to_wstring(kept_back_) +
                 (kept_back_ == 1 ? L" problem could not be repaired and was kept."
                                  : L" problems could not be repaired and were kept."),
             L"Arial", 8, FW_BOLD, skin::kAlert);
  SetFocus(AddButton(kClose, {400, 415, 81, 21}, L"Close").hwnd());
}

void CResultStatus::OnCommand(int id) {
  if (id == summary_ids::kClose) EndWith(IDOK);
}

}  // namespace orvane
