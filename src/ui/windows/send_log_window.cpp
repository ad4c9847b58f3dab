#include "ui/windows/send_log_window.h"

#include "ui/controls/skin_palette.h"

namespace orvane {
namespace {

constexpr int kWidth = 526, kHeight = 481;

}  // namespace

bool CSendLogDialog::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, L"Send Report", kWidth, kHeight, kHeight, std::move(closed));
}

void CSendLogDialog::Build() {
  using namespace send_log_ids;
  SetBackground(66, {}, {});
  AddLabel(kTitle, {20, 20, 320, 28}, L"ADVANCED REPAIR", L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  AddLabel(kIntro, {20, 74, 480, 18}, L"Below is the Scan log report of your PC.", L"Arial", 9, FW_BOLD,
           skin::kBodyText);
  log_view_.Create(hwnd(), kLog, Place({20, 94, 480, 118}), ES_MULTILINE | ES_READONLY | WS_VSCROLL, 8, dpi());
  AddLabel(kNote, {20, 218, 480, 44},
           L"Do you need a personalized PC repair solution? Describe your problem in details and send us your PC "
           L"scan log report. One of our software Engineers will analyze your case and help you solve your "
           L"technical issues.",
           L"Arial", 8, FW_NORMAL, skin::kSecondaryText, 0);
  AddLabel(kNameLabel, {20, 270, 84, 21}, L"Name:", L"Arial", 9, FW_NORMAL, skin::kBodyText);
  name_.Create(hwnd(), kName, Place({110, 270, 390, 21}), 0, 9, dpi());
  AddLabel(kEmailLabel, {20, 297, 84, 21}, L"Email:", L"Arial", 9, FW_BOLD, skin::kBodyText);
  email_.Create(hwnd(), kEmail, Place({110, 297, 390, 21}), 0, 9, dpi());
  AddLabel(kDescriptionLabel, {20, 324, 84, 21}, L"Description:", L"Arial", 9, FW_NORMAL, skin::kBodyText);
  description_.Create(hwnd(), kDescription, Place({110, 324, 390, 70}),
                      ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, 9, dpi());
  AddButton(kSend, {300, 408, 100, 21}, L"Send Report");
  AddButton(kCancel, {410, 408, 90, 21}, L"Cancel");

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
