#pragma once
// The restore window: the backup sets the repairs wrote, one row per run as the main window
// passes on their reports, and Restore and Delete for the row the user has selected. A
// restore asks first, runs on the use case's worker, and shows its progress in the window
// once it takes longer than a second; the window answers throughout.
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
  ~CRestoreBackupsDialog() override;  // waits for a restore under way: its reports come here

  // Opens over the owner with an empty list and has the backup root searched; the rows
  // arrive afterwards, one message each.
  bool Open(HWND owner, Closed closed);
  // A set reported by the search (passed on by the main window).
  void OnBackupFileFound(const std::wstring& index_path);

  CReportList& List() { return list_; }
  const CRestoreRows& Rows() const { return rows_; }
  // A restore runs (from the user's Yes until its message).
  bool Restoring() const { return restoring_; }
  // The progress line and bar are shown (a restore has run for more than a second).
  bool ShowsProgress() const;

 protected:
  void Build() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override;
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  // Posts the worker's reports to this window.
  class ProgressPoster final : public RestoreProgressState {
   public:
    void SetWindow(HWND window) { window_ = window; }

   private:
    void Notify(bool ended) override;
    HWND window_ = nullptr;
  };

  void AskAndRestore();
  void ShowProgress(bool shown);
  void UpdateProgress();
  void EndRestore();
  void Show(const RestorePress& press);

  BackupSetObserver& observer_;
  CRestoreRows rows_;
  CReportList list_;
  ProgressPoster progress_;
  bool restoring_ = false;
  CXColorStatic* explanation_ = nullptr;
  CXColorStatic* progress_text_ = nullptr;
  HWND bar_ = nullptr;
};

}  // namespace orvane
