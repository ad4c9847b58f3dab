/*
 * Decides at start-up what the process does from its command line, the Windows version, whether
 * another instance is running, and whether it runs elevated. A running instance takes precedence
 * over elevation. On NT 6 and later an unelevated start relaunches itself elevated and carries
 * only "-scan" forward.
 */
#include "core/launch_plan.h"

namespace orvane {

const wchar_t kScanArgument[] = L"-scan";

std::wstring InstanceMutexName(const OsVersion& version, const std::wstring& user_name) {
  if (version.nt_family && version.major == 4) return L"MutexPellura";
  return L"Global\\MutexPellura" + user_name.substr(0, 80);
}

bool IsScanCommandLine(const std::wstring& command_line) { return command_line == kScanArgument; }

std::wstring ProgramArguments(const std::wstring& process_command_line, const std::wstring& runtime_arguments) {
  if (runtime_arguments.empty() && IsScanCommandLine(process_command_line)) return process_command_line;
  return runtime_arguments;
}

LaunchPlan PlanLaunch(const std::wstring& command_line, const OsVersion& version,
                        bool other_instance_running, bool elevated) {
  LaunchPlan plan;
  const bool has_uac = version.nt_family && version.major >= 6;
  if (other_instance_running) {
    plan.action = LaunchAction::ActivateRunning;
    plan.relaunch_elevated = has_uac && !elevated;
    return plan;
  }
  if (has_uac && !elevated) {
    plan.action = LaunchAction::RelaunchElevatedAndEnd;
    plan.relaunch_elevated = true;
    // Any other command line is dropped on relaunch.
    plan.relaunch_parameters = IsScanCommandLine(command_line) ? kScanArgument : L"";
    return plan;
  }
  plan.scan_on_start = IsScanCommandLine(command_line);
  return plan;
}

}  // namespace orvane
