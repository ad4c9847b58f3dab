#include "ui/windows/send_log_window.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

constexpr int kWidth = 526, kHeight = 481;

}  // namespace

bool CSendLogDialog::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, L"Send Report", kWidth, kHeight, kHeight, std::move(closed));
}

void CSendLogDialog::Build() {
  using namespace send_log_ids;
  SetBackground(send_log_places::kHeaderHeight, {}, {});
  AddLabel(kTitle, send_log_places::kTitle, L"ADVANCED REPAIR", L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  AddLabel(kIntro, send_log_places::kIntro, L"Below is the Scan log report of your PC.", L"Arial", 9, FW_BOLD,
           skin::kBodyText);
  log_view_.Create(hwnd(), kLog, Place(send_log_places::kLog), ES_MULTILINE | ES_READONLY | WS_VSCROLL, 8, dpi());
  AddLabel(kNote, send_log_places::kNote,
           L"Do you need a personalized PC repair solution? Describe your problem in details and send us your PC "
           L"scan log report. One of our software Engineers will analyze your case and help you solve your "
           L"technical issues.",
           L"Arial", 8, FW_NORMAL, skin::kSecondaryText, 0);
  AddLabel(kNameLabel, send_log_places::kNameLabel, L"Name:", L"Arial", 9, FW_NORMAL, skin::kBodyText);
  name_.Create(hwnd(), kName, Place(send_log_places::kName), 0, 9, dpi());
  AddLabel(kEmailLabel, send_log_places::kEmailLabel, L"Email:", L"Arial", 9, FW_BOLD, skin::kBodyText);
  email_.Create(hwnd(), kEmail, Place(send_log_places::kEmail), 0, 9, dpi());
  AddLabel(kDescriptionLabel, send_log_places::kDescriptionLabel, L"Description:", L"Arial", 9, FW_NORMAL,
           skin::kBodyText);
  description_.Create(hwnd(), kDescription, Place(send_log_places::kDescription),
                      ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, 9, dpi());
  AddButton(kSend, send_log_places::kSend, L"Send Report");
  AddButton(kCancel, send_log_places::kCancel, L"Cancel");

  log_ = support_.BuildLog();
  log_view_.SetText(log_.plain);
  email_.SetText(L"");
  description_.SetText(L"");
  SetFocus(name_.hwnd());
}

void CSendLogDialog::OnCommand(int id) {
  if (id == send_log_ids::kSend) Send();
  else if (id == send_log_ids::kCancel) EndWith(IDCANCEL);
}

void CSendLogDialog::Send() {
  const std::wstring email = email_.Text(), description = description_.Text();
  const std::wstring problem = CheckSendLogForm(name_.Text(), email, description);
  if (!problem.empty()) {
    Prompt(problem);
    return;
  }
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const SendLogResult result = support_.SendLog(email, description, log_.marked_up);
  SetCursor(previous);
  Prompt(result.message);
  if (result.sent) {
    EndWith(IDOK);
    return;
  }
  Prompt(kMessageNoConnection);
}

}  // namespace orvane
