#pragma once
// The update download window: the announced size, what has arrived, the speed and the time
// since the start, a bar, and Abort. It closes when the transfer has ended well (the
// download thread goes on checking and installing) or when the main window learns that the
// update failed.
#include <windows.h>

#include <cstdint>

#include "engine/engine.h"
#include "ui/windows/flow_dialog.h"

namespace orvane {

namespace download_ids {
constexpr int kAbort = 3, kTitle = 1054, kExplanation = 1114, kBar = 1022, kDownloadedCaption = 1115,
              kSpeedCaption = 1117, kSizeCaption = 1118, kElapsedCaption = 1119, kDownloaded = 1116, kSpeed = 1121,
              kSize = 1122, kElapsed = 1123;
}  // namespace download_ids

class CDownloadDialog : public CFlowDialog {
 public:
  explicit CDownloadDialog(CPelluraEngine& engine) : engine_(engine) {}

  bool Open(HWND owner, Closed closed);
  // WM_DOWNLOAD_BEGIN, WM_DOWNLOAD_PROGRESS, WM_DOWNLOAD_DONE as the main window forwards them.
  // `now_ms` is the tick count when the message is handled.
  void OnDownloadMessage(UINT msg, WPARAM wparam, std::uint64_t now_ms);
  // The texts shown now (for tests and screenshots).
  std::wstring ValueText(int id) const;

 protected:
  void Build() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override { OnCommand(download_ids::kAbort); }

 private:
  CPelluraEngine& engine_;
  std::uint64_t start_ms_ = 0;
  CXColorStatic* downloaded_ = nullptr;
  CXColorStatic* speed_ = nullptr;
  CXColorStatic* size_ = nullptr;
  CXColorStatic* elapsed_ = nullptr;
  HWND bar_ = nullptr;
};

}  // namespace orvane
