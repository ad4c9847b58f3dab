#pragma once
// The repair summary: per section of the scan's kind how many problems were found, repaired
// and left alone, the totals over all sections, and, when a repair ignored problems back, a line
// that says so.
#include <windows.h>

#include <array>

#include "engine/engine.h"
#include "ui/windows/flow_dialog.h"

namespace orvane {

namespace summary_ids {
constexpr int kClose = 1124, kTotalFound = 1055, kTotalRepaired = 1056, kTotalIgnored = 1057, kNote = 2401;
constexpr int kFirstRow = 2500;  // + 4 x section + column (0 name, 1 found, 2 repaired, 3 ignored)
}  // namespace summary_ids

class CResultStatus : public CFlowDialog {
 public:
  explicit CResultStatus(CPelluraEngine& engine) : engine_(engine) {}
  // `kept_back`: problems the repair just before could not repair (0: none, or no repair).
  bool Open(HWND owner, int kept_back, Closed closed);

 protected:
  void Build() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override { EndWith(IDCANCEL); }

 private:
  CPelluraEngine& engine_;
  int kept_back_ = 0;
};

}  // namespace orvane
