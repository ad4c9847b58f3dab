#pragma once
// The results window: the sections with problems, chosen or not for repair as a whole or one
// by one in the section window. Repair keeps the unchosen problems aside and runs the repair
// and its summary; every other way out (close box, Escape, Alt+F4, the program ending) keeps
// all problems for the next start. Keeping them and writing the report run on workers: the
// window's buttons and list are off meanwhile, and it goes on answering (moving, the tray).
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/repair_progress_window.h"
#include "ui/windows/repair_summary_window.h"
#include "ui/windows/scan_result_list.h"
#include "ui/windows/section_results_window.h"

namespace orvane {

namespace results_ids {
constexpr int kRepair = 1024, kReport = 1052, kTitle = 2601, kHeading = 2602, kCount = 2603, kList = 2604;
}  // namespace results_ids

class CScanResultsDialog : public CFlowDialog {
 public:
  CScanResultsDialog(CPelluraEngine& engine, CRepairErrorsDialog& repair, CResultStatus& summary)
      : engine_(engine), repair_(repair), summary_(summary) {}
  ~CScanResultsDialog() override;  // waits for a worker under way: its report comes here

  // Fills the list from the engine's scan list and opens over `owner`. `closed` gets IDOK
  // after a repair and its summary, IDCANCEL when closed without repairing.
  bool Open(HWND owner, Closed closed);
  // The program is ending: the section window keeps its changes and the problems are kept.
  void CloseWithoutRepair();
  CScanResultContainer& List() { return list_; }
  CSectionResultDialog& SectionWindow() { return section_; }
  bool RepairDone() const { return repair_done_; }
  // The report is being written or the problems kept; the buttons and the list are off.
  bool Busy() const { return busy_ != Work::None; }
  std::int32_t Shown() const { return shown_; }
  // How an accepted report is opened; the engine's shell unless set (tests record it).
  void SetReportOpener(std::function<bool(const std::wstring&)> open) { open_report_ = std::move(open); }

 protected:
  void Build() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override;
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  enum class Work { None, Report, Keep };
  // Posts the workers' ends to this window.
  class EndPoster final : public ReportObserver, public IgnoreObserver {
   public:
    void SetWindow(HWND window) { window_ = window; }

   private:
    void ReportWritten() override;
    void ProblemsIgnored() override;
    HWND window_ = nullptr;
  };

  void SetBusy(Work work);
  void ReportWritten();
  void Repair();
  void Report();
  void OpenSection(std::size_t row);

  CPelluraEngine& engine_;
  CRepairErrorsDialog& repair_;
  CResultStatus& summary_;
  CSectionResultDialog section_;
  CScanResultContainer list_;
  bool repair_done_ = false;
  Work busy_ = Work::None;
  EndPoster end_poster_;
  std::int32_t shown_ = 0;
  std::function<bool(const std::wstring&)> open_report_;
};

}  // namespace orvane
