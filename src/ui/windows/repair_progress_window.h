#pragma once
// The repair progress window: starts the repair of the scan list when it opens, shows the
// problem being repaired and how far the run has come, offers Abort, and reports the end:
// success only when every problem was repaired, otherwise how many were kept and why.
#include <windows.h>

#include <cstdint>

#include "engine/engine.h"
#include "ui/logic/worker_message_observer.h"
#include "ui/windows/flow_dialog.h"

namespace orvane {

namespace repair_ids {
constexpr int kAbort = IDCANCEL, kTitle = 1054, kExplanation = 1055, kItem = 1038, kBar = 1022;
}  // namespace repair_ids

class CRepairErrorsDialog : public CFlowDialog {
 public:
  // The repair reports to `observer`, which posts to the main window and keeps the progress
  // this window reads.
  CRepairErrorsDialog(CPelluraEngine& engine, WorkerMessageObserver& observer) : engine_(engine), observer_(observer) {}

  // Opens over the owner and starts the repair of the selected problems of the scan list
  // (one flag per problem, in list order); the unselected ones are kept.
  bool Open(HWND owner, const std::vector<bool>& selection, Closed closed);
  void OnRepairMessage(UINT msg, WPARAM wparam, LPARAM lparam);
  bool Ended() const { return ended_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override { OnCommand(repair_ids::kAbort); }
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  // The bar and the item label from the latest progress state.
  void ShowProgress();
  void Complete();

  CPelluraEngine& engine_;
  WorkerMessageObserver& observer_;
  bool ended_ = false;  // the completion message came
  std::uint64_t item_serial_ = 0;  // the item the label shows
  CXColorStatic* item_ = nullptr;
  CBitmapButtonEx* button_ = nullptr;
  HWND bar_ = nullptr;
};

}  // namespace orvane
