#include "ui/windows/section_results_window.h"

#include "ui/controls/skin_palette.h"

namespace orvane {
namespace {

constexpr int kWidth = 526, kHeight = 481, kPlaceHeight = 461;

}  // namespace

bool CSectionResultDialog::Open(HWND owner, const CErrorListEx& list, CScanResultInfo* first, std::int32_t count,
                                const std::wstring& title, Closed closed) {
  problems_ = &list;
  first_ = first;
  count_ = count;
  title_ = title;
  saved_.assign(static_cast<std::size_t>(count), 0);
  for (std::int32_t i = 0; i < count; ++i) saved_[static_cast<std::size_t>(i)] = first[i].Selected ? 1 : 0;
  return CFlowDialog::Open(owner, L"Scanning results by section", kWidth, kHeight, kPlaceHeight, std::move(closed));
}

void CSectionResultDialog::Build() {
  using namespace section_ids;
  SetBackground(70, {{49, 139, 432, 254}}, {});
  AddLabel(kTitle, {50, 30, 420, 45}, title_, L"Arial", 14, FW_NORMAL, skin::kTitleBlue, 0);
  AddLabel(kCount, {50, 100, 420, 21}, std::to_wstring(count_) + L" Problem(s) were found in this section.", L"Arial",
           9, FW_BOLD, RGB(0, 0, 0));
  AddLabel(kHint, {50, 118, 420, 21}, L"Manually select / deselect errors for custom Registry repair.", L"Arial", 9,
           FW_NORMAL, RGB(0, 0, 0));
  list_.Create(hwnd(), kList, Place({50, 140, 430, 252}));
  list_.Fill(*problems_, first_, count_);
  AddButton(kSave, {300, 410, 81, 21}, L"Save");
  AddButton(kCancel, {400, 410, 81, 21}, L"Cancel");
  SetFocus(list_.hwnd());
}

void CSectionResultDialog::OnCommand(int id) {
  if (id == section_ids::kSave) {
    EndWith(IDOK);
  } else if (id == section_ids::kCancel) {
    for (std::int32_t i = 0; i < count_; ++i) first_[i].Selected = saved_[static_cast<std::size_t>(i)] != 0;
    EndWith(IDCANCEL);
  }
}

}  // namespace orvane
