#pragma once
// The startup manager: the entries of the two Run keys, and the removal of the one the user
// has selected (backed up first, so the restore window can bring it back).
#include <windows.h>

#include "platform/ports.h"
#include "ui/logic/startup_window.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/report_list.h"

namespace orvane {

class CManageStartupDialog : public CFlowDialog {
 public:
  explicit CManageStartupDialog(const Ports& ports) : rows_(ports) {}

  // Opens over the owner with the Run keys as they are now.
  bool Open(HWND owner, Closed closed);

  CReportList& List() { return list_; }
  const CStartupRows& Rows() const { return rows_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;

 private:
  void Fill();

  CStartupRows rows_;
  CReportList list_;
};

}  // namespace orvane
