/*
 * Builds the dialog shown after a scan that found nothing: a bold heading, a note on sending the
 * system log, and a Send Log Report and a Cancel button; the chosen button ends the dialog with
 * IDOK or IDCANCEL for the caller's `closed`.
 */
#include "ui/windows/no_error_window.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

constexpr int kWidth = 420, kHeight = 230;

}  // namespace

bool CNoErrorDialog::Open(HWND owner, Closed closed) {
  // The window's height also serves as the place height passed on to CFlowDialog.
  return CFlowDialog::Open(owner, L"Orvane", kWidth, kHeight, kHeight, std::move(closed));
}

void CNoErrorDialog::Build() {
  using namespace no_error_ids;
  SetBackground(no_error_places::kHeaderHeight, {}, {});
  AddLabel(kText, no_error_places::kText, L"No errors were found during the scan. ", L"Arial", 10, FW_BOLD,
           skin::kTitleBlue);
  AddLabel(kNote, no_error_places::kNote,
           L"If you believe a specific problem is bugging your PC, send us your system log report. One of your "
           L"Technical Engineer will help you find a solution.",
           L"Arial", 9, FW_NORMAL, skin::kBodyText, 0);
  // Send Log Report gets the focus, so the keyboard starts on it.
  SetFocus(AddButton(kSendLog, no_error_places::kSendLog, L"Send Log Report").hwnd());
  AddButton(kCancel, no_error_places::kCancel, L"Cancel");
}

void CNoErrorDialog::OnCommand(int id) {
  // Any other command id is ignored and leaves the dialog open.
  if (id == no_error_ids::kSendLog) EndWith(IDOK);
  else if (id == no_error_ids::kCancel) EndWith(IDCANCEL);
}

}  // namespace orvane
