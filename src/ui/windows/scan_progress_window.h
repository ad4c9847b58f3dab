#pragma once
// The scan progress window: starts the scan, shows it section by section (a counter beside
// each section of the scan's kind, the busy wheel at the section being scanned, the item
// being looked at, a bar of the sections done) and can stop it.
#include <windows.h>

#include <array>
#include <optional>

#include "engine/engine.h"
#include "ui/controls/picture_box.h"
#include "ui/logic/scan_progress.h"
#include "ui/logic/worker_message_observer.h"
#include "ui/windows/flow_dialog.h"

namespace orvane {

namespace progress_ids {
constexpr int kStop = 1020, kStatus = 1173, kTitle = 2001, kSubtitle = 2002, kItem = 2003, kBar = 2004,
              kSpinner = 2005;
constexpr int kFirstCounter = 2100;  // + section
constexpr int kFirstName = 2200;     // + section
}  // namespace progress_ids

class CScanProgressDialog : public CFlowDialog {
 public:
  // The scan reports to `observer`, which posts to the main window and keeps the progress
  // this window reads.
  CScanProgressDialog(CPelluraEngine& engine, WorkerMessageObserver& observer) : engine_(engine), observer_(observer) {}

  // Opens over `owner` and starts a scan of the flagged sections. `closed` gets IDOK after
  // the scan completed or was stopped with the button, IDCANCEL when stopped by closing.
  bool Open(HWND owner, const SectionFlags& flags, Closed closed);
  // One of the scan's messages, forwarded by the main window while this window is open.
  void OnScanMessage(UINT msg, WPARAM wparam, LPARAM lparam);
  // Whether the scan ran to its end (the completion message came).
  bool Completed() const { return completed_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override;
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  // Stops a running scan, waits for its thread and says so; nothing when none runs.
  void Stop();
  // The wheel and the bar as the scan's state says.
  void ShowModel();
  // The counters and the item label from the latest progress state.
  void ShowProgress();
  void ShowCounter(int section);

  CPelluraEngine& engine_;
  WorkerMessageObserver& observer_;
  std::uint64_t item_serial_ = 0;  // the item the label shows
  SectionFlags flags_{};
  ScanKind kind_ = ScanKind::Registry;
  std::optional<ScanProgress> model_;
  bool completed_ = false;
  CXColorStatic* item_ = nullptr;
  CXColorStatic* status_ = nullptr;
  std::array<CXColorStatic*, kSectionCount> counters_{};
  HWND bar_ = nullptr;
  CPictureBoxEx spinner_;
};

}  // namespace orvane
