#pragma once
// The restore window: the backup sets the repairs wrote, one row each as the main window
// passes on their reports, and Restore and Delete for the row the user has selected.
#include <windows.h>

#include <string>

#include "engine/restore.h"
#include "ui/logic/restore_window.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/report_list.h"

namespace orvane {

class CRestoreBackupsDialog : public CFlowDialog {
 public:
  // The use case reports the sets it finds to `observer`, which posts to the main window; the
  // main window passes each set back to this window.
  CRestoreBackupsDialog(RestoreUseCase& restore, BackupSetObserver& observer) : observer_(observer), rows_(restore) {}

  // Opens over the owner with an empty list and has the backup root searched; the rows
  // arrive afterwards, one message each.
  bool Open(HWND owner, Closed closed);
  // A set reported by the search (passed on by the main window).
  void OnBackupFileFound(const std::wstring& index_path);

  CReportList& List() { return list_; }
  const CRestoreRows& Rows() const { return rows_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;

 private:
  void Show(const RestorePress& press);

  BackupSetObserver& observer_;
  CRestoreRows rows_;
  CReportList list_;
};

}  // namespace orvane
