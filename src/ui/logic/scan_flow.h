#pragma once
// The decisions of the main window's scan flow that need no window: which sections a scan
// covers, whether a new scan, repair or results view may start, what follows a scan, and what
// closing the window or ending the program does.
#include <array>
#include <cstdint>

#include "scan/sections.h"

namespace orvane {

// Registry scan: the 13 section boxes; sections 13 to 21 stay off.
SectionFlags RegistryScanFlags(const std::array<bool, kRegistrySectionCount>& boxes);
// Cleaner scan: elements 13 to 21 of the cleaner window's last confirmed choice; 0 to 12 off.
SectionFlags CleanerScanFlags(const std::array<int, kSectionCount>& selection);
bool AnySection(const SectionFlags& flags);

// One scan-and-repair flow at a time: a scan, the results shown, a repair or its summary.
struct FlowState {
  bool flow_window_open = false;  // progress, results, repair or summary window
  bool scanning = false;
  bool repairing = false;
};

enum class FlowVerdict : std::uint8_t {
  Start,
  RefuseScanRunning,    // "Scan in progress. Please wait."
  RefuseRepairRunning,  // "Repair in progress. Please wait."
  ShowOpenWindow,       // bring the flow's open window forward instead (also during a repair)
};

FlowVerdict CheckFlowRequest(const FlowState& state);

enum class AfterScan : std::uint8_t {
  ShowResults,         // problems found
  ClearKeptProblems,   // the scan ran to its end and found nothing
  KeepAsIs,            // stopped early: what was kept from earlier runs stays
};

AfterScan DecideAfterScan(bool completed, std::int64_t found);

enum class EndRequest : std::uint8_t { CloseButton, TrayExit };

enum class EndVerdict : std::uint8_t {
  HideToTray,
  RefuseScanRunning,    // "Please wait for the scan to complete."
  RefuseRepairRunning,  // "Please wait for the repair to complete."
  RefuseUpdateRunning,  // "Please wait for the update to complete."
  EndProgram,
};

// `updating`: a download of the new version or the replacement of the program file runs.
EndVerdict DecideEnd(EndRequest request, bool show_in_taskbar_on_close, bool scanning, bool repairing,
                     bool updating = false);

}  // namespace orvane
