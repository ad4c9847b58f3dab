#pragma once
// The repair summary: per section of the scan's kind how many problems were found, repaired
// and left alone, the totals over all sections, and, when a repair was stopped or kept problems
// back, a line that says so.
#include <windows.h>

#include <array>

#include "engine/engine.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/repair_summary_table.h"

namespace orvane {

namespace summary_ids {
constexpr int kClose = 1124, kTotalFound = 1055, kTotalRepaired = 1056, kTotalIgnored = 1057, kNote = 2401;
constexpr int kTable = 2500;  // the rows, one control
}  // namespace summary_ids

class CResultStatus : public CFlowDialog {
 public:
  explicit CResultStatus(CPelluraEngine& engine) : engine_(engine) {}
  // `repair`: what the repair just before did (its note: stopped, or problems kept back).
  bool Open(HWND owner, const RepairOutcome& repair, Closed closed);
  const CRepairSummaryTable& Table() const { return table_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override { EndWith(IDCANCEL); }

 private:
  CPelluraEngine& engine_;
  std::wstring note_;
  CRepairSummaryTable table_;
};

}  // namespace orvane
