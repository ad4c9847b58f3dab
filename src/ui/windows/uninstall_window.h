#pragma once
// The uninstall manager: the installed programs of the Uninstall keys, and the uninstaller
// of the one the user has selected, started and waited for.
#include <windows.h>

#include "engine/uninstall_manager.h"
#include "ui/logic/uninstall_window.h"
#include "ui/windows/list_tool_dialog.h"

namespace orvane {

class CManageUninstallDialog : public CListToolDialog {
 public:
  explicit CManageUninstallDialog(UninstallManager& manager) : rows_(manager) {}

  // Opens over the owner with the programs as they are registered now.
  bool Open(HWND owner, Closed closed);

  const CUninstallRows& Rows() const { return rows_; }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void Build() override;
  void OnCommand(int id) override;

 private:
  void Fill();
  void AlignSizesRight();
  void KeepHiddenColumnsNarrow();
  // While the uninstaller runs the window takes no input, as the program waits for it; only
  // the paints are let through, so that the windows do not stay blank.
  static void PaintWhileWaiting();

  CUninstallRows rows_;
};

}  // namespace orvane
