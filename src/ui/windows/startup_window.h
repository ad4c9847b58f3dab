#pragma once
// The startup manager: the entries of the two Run keys, and the removal of the one the user
// has selected (backed up first, so the restore window can bring it back).
#include <windows.h>

#include "engine/startup_manager.h"
#include "ui/logic/startup_window.h"
#include "ui/windows/list_tool_dialog.h"

namespace orvane {

class CManageStartupDialog : public CListToolDialog {
 public:
  explicit CManageStartupDialog(StartupManager& manager) : rows_(manager) {}

  // Opens over the owner with the Run keys as they are now.
  bool Open(HWND owner, Closed closed);

  const CStartupRows& Rows() const { return rows_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;

 private:
  void Fill();

  CStartupRows rows_;
};

}  // namespace orvane
