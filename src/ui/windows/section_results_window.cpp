#include "ui/windows/section_results_window.h"

#include "ui/controls/skin_palette.h"

namespace orvane {
namespace {

constexpr int kWidth = 526, kHeight = 481, kPlaceHeight = 461;

}  // namespace

bool CSectionResultDialog::Open(HWND owner, const CErrorListEx& list, ResultsList& results, std::size_t row,
                                Closed closed) {
  problems_ = &list;
  window_.emplace(results, row);  // remembers the items' states for Cancel
  return CFlowDialog::Open(owner, L"Scanning results by section", kWidth, kHeight, kPlaceHeight, std::move(closed));
}

void CSectionResultDialog::Build() {
  using namespace section_ids;
  SetBackground(70, {{49, 139, 432, 254}}, {});
  AddLabel(kTitle, {50, 30, 420, 45}, window_->Title(), L"Arial", 14, FW_NORMAL, skin::kTitleBlue, 0);
  AddLabel(kCount, {50, 100, 420, 21}, SectionCountText(static_cast<std::int64_t>(window_->ItemCount())), L"Arial", 9,
           FW_BOLD, RGB(0, 0, 0));
  CXColorStatic& hint = AddLabel(kHint, {50, 118, 420, 21}, window_->Hint(), L"Arial", 9, FW_NORMAL, RGB(0, 0, 0));
  if (!hint.TextFits()) hint.SetFont(L"Arial", 8, FW_NORMAL);  // a display whose Arial runs wide
  list_.Create(hwnd(), kList, Place({50, 140, 430, 252}));
  list_.Fill(*problems_, *window_);
  AddButton(kSave, {300, 410, 81, 21}, L"Save");
  AddButton(kCancel, {400, 410, 81, 21}, L"Cancel");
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

void CSectionResultDialog::OnCloseRequest() {
  window_->Save();
  EndWith(IDOK);
}

}  // namespace orvane
