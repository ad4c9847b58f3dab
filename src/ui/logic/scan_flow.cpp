#include "ui/logic/scan_flow.h"

namespace orvane {

SectionFlags RegistryScanFlags(const std::array<bool, kRegistrySectionCount>& boxes) {
  SectionFlags flags{};
  for (int i = 0; i < kRegistrySectionCount; ++i) flags[i] = boxes[i];
  return flags;
}

SectionFlags CleanerScanFlags(const std::array<int, kSectionCount>& selection) {
  SectionFlags flags{};
  for (int i = kRegistrySectionCount; i < kSectionCount; ++i) flags[i] = selection[i] != 0;
  return flags;
}

bool AnySection(const SectionFlags& flags) {
  for (bool f : flags)
    if (f) return true;
  return false;
}

FlowVerdict CheckFlowRequest(const FlowState& state) {
  // A repair outranks everything: starting anything else would rewrite the scan list under it.
  // Its window is brought forward, as it is the one thing the user can act on then.
  if (state.repairing) return state.flow_window_open ? FlowVerdict::ShowOpenWindow : FlowVerdict::RefuseRepairRunning;
  if (state.scanning) return FlowVerdict::RefuseScanRunning;
  if (state.flow_window_open) return FlowVerdict::ShowOpenWindow;
  return FlowVerdict::Start;
}

AfterScan DecideAfterScan(bool completed, std::int64_t found) {
  if (found > 0) return AfterScan::ShowResults;
  // Only a scan that looked everywhere may say the ignored problems are gone.
  return completed ? AfterScan::ClearKeptProblems : AfterScan::KeepAsIs;
}

EndVerdict DecideEnd(EndRequest request, bool show_in_taskbar_on_close, bool scanning, bool repairing,
                     bool updating) {
  if (request == EndRequest::CloseButton && show_in_taskbar_on_close) return EndVerdict::HideToTray;
  // Ending the process mid-repair would leave entries half removed and the log unsaved.
  if (repairing) return EndVerdict::RefuseRepairRunning;
  // Ending mid-replacement could leave the program file renamed away and the new one not in place.
  if (updating) return EndVerdict::RefuseUpdateRunning;
  if (scanning) return EndVerdict::RefuseScanRunning;
  return EndVerdict::EndProgram;
}

}  // namespace orvane
