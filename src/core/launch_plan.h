#pragma once
// Start-up decisions: which mutex marks the running instance, whether this process runs,
// relaunches itself elevated or hands over to the running instance.
#include <string>

#include "platform/system_port.h"

namespace orvane {

extern const wchar_t kScanArgument[];     // "-scan"

std::wstring InstanceMutexName(const OsVersion& version, const std::wstring& user_name);
// Only the exact, whole command line "-scan" counts.
bool IsScanCommandLine(const std::wstring& command_line);
// The program's arguments from the process's whole command line and what the runtime made of
// it. The runtime takes the first word for the program name, so a launcher that leaves the
// name out (Wine's task scheduler starts a task with its parameters alone) would lose a lone
// "-scan"; that one is taken back.
std::wstring ProgramArguments(const std::wstring& process_command_line, const std::wstring& runtime_arguments);

enum class LaunchAction {
  Run,                     // this process becomes the instance
  ActivateRunning,         // another instance runs: activate it and end
  RelaunchElevatedAndEnd,  // user account control: start an elevated copy and end
};

struct LaunchPlan {
  LaunchAction action = LaunchAction::Run;
  bool relaunch_elevated = false;   // also true with ActivateRunning on an unelevated start
  std::wstring relaunch_parameters;
  bool scan_on_start = false;
};

LaunchPlan PlanLaunch(const std::wstring& command_line, const OsVersion& version,
                        bool other_instance_running, bool elevated);

}  // namespace orvane
