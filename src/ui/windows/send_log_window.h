#pragma once
// The send-log window: the system log of this PC, the user's name, e-mail address and
// description of the problem, sent to the support service.
#include "engine/support.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/support_edit.h"

namespace orvane {

namespace send_log_ids {
constexpr int kTitle = 1054, kIntro = 1061, kNote = 1055, kLog = 1041, kNameLabel = 1072, kName = 1044,
              kEmailLabel = 1070, kEmail = 1042, kDescriptionLabel = 1071, kDescription = 1043, kSend = IDOK,
              kCancel = IDCANCEL;
}  // namespace send_log_ids

class CSendLogDialog : public CFlowDialog {
 public:
  explicit CSendLogDialog(SupportUseCase& support) : support_(support) {}
  // Builds the system log afresh and opens the window.
  bool Open(HWND owner, Closed closed);
  // The marked-up log kept for sending.
  const std::wstring& MarkedUpLog() const { return log_.marked_up; }

 protected:
  void Build() override;
  void OnCommand(int id) override;

 private:
  void Send();

  SupportUseCase& support_;
  SystemLog log_;
  SupportEdit log_view_, name_, email_, description_;
};

}  // namespace orvane
