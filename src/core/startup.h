#pragma once
// Start-up decisions: which mutex marks the running instance, whether this process runs,
// relaunches itself elevated or hands over to the running instance.
#include <string>

#include "platform/system_port.h"

namespace orvane {

extern const wchar_t kMainWindowTitle[];  // "Orvane"
extern const wchar_t kScanArgument[];     // "-scan"

std::wstring InstanceMutexName(const OsVersion& version, const std::wstring& user_name);
// Only the exact, whole command line "-scan" counts.
bool IsScanCommandLine(const std::wstring& command_line);

enum class StartupAction {
  Run,                     // this process becomes the instance
  ActivateRunning,         // another instance runs: activate it and end
  RelaunchElevatedAndEnd,  // user account control: start an elevated copy and end
};

struct StartupPlan {
  StartupAction action = StartupAction::Run;
  bool relaunch_elevated = false;   // also true with ActivateRunning on an unelevated start
  std::wstring relaunch_parameters;
  bool scan_on_start = false;
};

StartupPlan PlanStartup(const std::wstring& command_line, const OsVersion& version,
                        bool other_instance_running, bool elevated);

}  // namespace orvane
