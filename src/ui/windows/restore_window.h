#pragma once
// The restore window: the backup sets the repairs wrote, one row each as the main window
// passes on their reports, and Restore and Delete for the row the user has selected.
#include <windows.h>

#include <string>

#include "platform/ports.h"
#include "ui/logic/restore_window.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/report_list.h"

namespace orvane {

class CRestoreBackupsDialog : public CFlowDialog {
 public:
  // The ports' sink is the main window's, which passes each set's report back to this window.
  explicit CRestoreBackupsDialog(const Ports& ports) : ports_(ports), rows_(ports) {}

  // Opens over the owner with an empty list and has the backup root searched; the rows
  // arrive afterwards, one WM_BACKUP_FILE_FOUND each.
  bool Open(HWND owner, Closed closed);
  // A set reported by the search (WM_BACKUP_FILE_FOUND, passed on by the main window).
  void OnBackupFileFound(const std::wstring& index_path);

  CReportList& List() { return list_; }
  const CRestoreRows& Rows() const { return rows_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;

 private:
  void Show(const RestorePress& press);

  Ports ports_;
  CRestoreRows rows_;
  CReportList list_;
};

}  // namespace orvane
