/*
 * Shows the problems of one results row so the user can choose them by hand, and ends with Save or
 * Cancel. Open sets problems_ and window_ before it hands over to the base Open, and Build reads
 * both of them. The list control fills itself from the error list and the SectionWindow. Its
 * CurrentChanged callback keeps the details label on the current item's text. Save and the close
 * box keep the changes through SectionWindow::Save, and Cancel and Escape undo them through
 * SectionWindow::Cancel.
 */
#include "ui/windows/section_results_window.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

constexpr int kWidth = 526, kHeight = 533, kPlaceHeight = 513;

}  // namespace

bool CSectionResultDialog::Open(HWND owner, const CErrorListEx& list, ResultsList& results, std::size_t row,
                                Closed closed) {
  problems_ = &list;
  // emplace destroys any SectionWindow left from an earlier opening, so each opening remembers the
  // states the items have at that moment.
  window_.emplace(results, row);  // remembers the items' states for Cancel
  return CFlowDialog::Open(owner, L"Scanning results by section", kWidth, kHeight, kPlaceHeight, std::move(closed));
}

void CSectionResultDialog::Build() {
  using namespace section_ids;
  SetBackground(kFlowBandHeight, {section_results_places::kPanel}, {});
  AddLabel(kTitle, section_results_places::kTitle, window_->Title(), L"Arial", 14, FW_NORMAL, skin::kTitleBlue, 0);
  AddLabel(kCount, section_results_places::kCount, SectionCountText(static_cast<std::int64_t>(window_->ItemCount())),
           L"Arial", 9, FW_BOLD, RGB(0, 0, 0));
  CXColorStatic& hint =
      AddLabel(kHint, section_results_places::kHint, window_->Hint(), L"Arial", 9, FW_NORMAL, RGB(0, 0, 0));
  if (!hint.TextFits()) hint.SetFont(L"Arial", 8, FW_NORMAL);  // a display whose Arial runs wide
  list_.Create(hwnd(), kList, Place(section_results_places::kList));
  list_.SetAccessibleName(window_->Title());
  // The label is created before the callback below is set and before Fill, because the callback
  // dereferences details_.
  details_ = &AddLabel(kDetails, section_results_places::kDetails, L"", L"Arial", 8, FW_NORMAL, RGB(0, 0, 0), 0);
  details_->BreakAsPath();
  // Captures this, so the callback relies on details_ and list_ living as long as the dialog.
  list_.CurrentChanged = [this] { details_->SetText(list_.CurrentDetail()); };
  list_.Fill(*problems_, *window_);
  AddButton(kSave, section_results_places::kSave, L"Save");
  AddButton(kCancel, section_results_places::kCancel, L"Cancel");
  SetFocus(list_.hwnd());
}

void CSectionResultDialog::OnCommand(int id) {
  if (id == section_ids::kSave) {
    window_->Save();
    EndWith(IDOK);
  } else if (id == section_ids::kCancel) {
    window_->Cancel();
    EndWith(IDCANCEL);
  }
}

void CSectionResultDialog::OnEscape() {
  window_->Cancel();
  EndWith(IDCANCEL);
}

void CSectionResultDialog::OnCloseRequest() {
  window_->Save();
  EndWith(IDOK);
}

}  // namespace orvane
