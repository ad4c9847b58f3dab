#pragma once
// Shown when a registry scan ran to its end and found nothing: offers to send the system log
// to the support service for a problem the scan does not cover.
#include "ui/windows/flow_dialog.h"

namespace orvane {

namespace no_error_ids {
constexpr int kText = 1050, kNote = 1051, kSendLog = IDOK, kCancel = IDCANCEL;
}  // namespace no_error_ids

class CNoErrorDialog : public CFlowDialog {
 public:
  // `closed` gets IDOK when the user chose to send the log.
  bool Open(HWND owner, Closed closed);

 protected:
  void Build() override;
  void OnCommand(int id) override;
};

}  // namespace orvane
