#pragma once
// The send-log window: the system log of this PC, the user's name, e-mail address and
// description of the problem, sent to the support service. The report travels on a worker
// thread: meanwhile the Send button shows that it is sending, the window answers as usual,
// and Cancel or closing the window ends the send at once.
#include "engine/support.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/support_edit.h"
#include "ui/windows/support_reply_post.h"

namespace orvane {

namespace send_log_ids {
constexpr int kTitle = 1054, kIntro = 1061, kNote = 1055, kLog = 1041, kNameLabel = 1072, kName = 1044,
              kEmailLabel = 1070, kEmail = 1042, kDescriptionLabel = 1071, kDescription = 1043, kSend = IDOK,
              kCancel = IDCANCEL;
}  // namespace send_log_ids

extern const wchar_t kSendingCaption[];  // "Sending", with dots that come and go while it sends

class CSendLogDialog : public CFlowDialog {
 public:
  explicit CSendLogDialog(SupportUseCase& support) : support_(support) {}
  ~CSendLogDialog() override;
  // Builds the system log afresh and opens the window.
  bool Open(HWND owner, Closed closed);
  // The marked-up log kept for sending.
  const std::wstring& MarkedUpLog() const { return log_.marked_up; }
  // A report is on its way (the window waits for the service's answer).
  bool IsSending() const { return sending_; }
  // Whose answers this window takes: for tests that wait for the call's thread.
  const SupportObserver& Answers() const { return answers_; }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void Build() override;
  void OnCommand(int id) override;
  void OnEnding() override;

 private:
  void Send();
  void ShowSending(bool sending);
  void TakeAnswer();

  SupportUseCase& support_;
  SupportReplyPost answers_;
  SystemLog log_;
  SupportEdit log_view_, name_, email_, description_;
  CBitmapButtonEx* send_ = nullptr;
  bool sending_ = false;
  int dots_ = 0;
};

}  // namespace orvane
