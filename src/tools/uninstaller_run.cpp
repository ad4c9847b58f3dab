/*
 * Picks and starts a listed program's uninstaller. RunUninstaller builds the command line, finds
 * the program file through FindCommandProgram with the system and Windows folders as search
 * places, then lets ChooseUninstallStart decide whether to refuse, hand the start to the desktop
 * user, or start it here. Only a start made here is waited for, in slices of kUninstallWaitSliceMs
 * with `while_waiting` called between them. The network check looks at the path as written and
 * again at where its links lead.
 */
#include "tools/uninstaller_run.h"

#include <utility>

namespace orvane {
namespace {

// Passed first to SpecialFolder, so the folder it names is searched before the Windows folder.
constexpr int kCsidlSystem = 0x0025;

// Anything without a drive letter and colon, and not starting with "\\", falls through to true: a
// relative path counts as a network one. "C:\x" asks the system port about drive C.
bool NamesNetworkPlace(SystemPort& system, const std::wstring& path) {
  if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') return true;  // a share or a device path
  const bool letter = !path.empty() && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
  if (letter && path.size() >= 2 && path[1] == L':') return system.IsNetworkDrive(path[0]);
  return true;
}

// The desktop's shell starts the program, so this process holds no handle to it: nothing waits,
// and exit_code stays 0. Only `error` may be filled by the port.
UninstallRun StartAsUser(const Ports& ports, UninstallRun run) {
  switch (ports.processes->StartAsDesktopUser(run.program.application, run.program.arguments, &run.error)) {
    case UserStart::kStarted:
      run.outcome = UninstallOutcome::StartedAsUser;
      break;
    case UserStart::kNoDesktopShell:
      run.outcome = UninstallOutcome::NoUserShell;
      break;
    case UserStart::kFailed:
      run.outcome = UninstallOutcome::NotStarted;
      break;
  }
  return run;
}

}  // namespace

// A network path is refused before the other inputs count. A per-user entry while not elevated
// gives kAsCaller, since a start of its own already has only the user's rights.
UninstallStartWay ChooseUninstallStart(bool per_user_entry, bool elevated, bool on_network) {
  if (on_network) return UninstallStartWay::kRefused;
  return per_user_entry && elevated ? UninstallStartWay::kAsDesktopUser : UninstallStartWay::kAsCaller;
}

bool IsPerUserEntry(const UninstallProgram& program) { return program.root_name != L"HKEY_LOCAL_MACHINE"; }

bool OnNetworkPath(FilePort& files, SystemPort& system, const std::wstring& application) {
  if (NamesNetworkPlace(system, application)) return true;
  // A local folder may be a link to a share or to a mapped drive.
  const std::wstring resolved = files.ResolvePath(application);
  return !resolved.empty() && NamesNetworkPlace(system, resolved);
}

std::wstring UninstallCommandLine(const UninstallProgram& program) {
  if (!program.uninstall.empty()) return program.uninstall;
  if (program.key_name.empty()) return L"";
  return L"MsiExec.exe /x" + program.key_name + L" /qf";
}

std::vector<std::wstring> ProgramSearchFolders(ShellPort& shell) {
  return {shell.SpecialFolder(kCsidlSystem), shell.SpecialFolder(kCsidlWindows)};
}

UninstallRun RunUninstaller(const Ports& ports, const UninstallProgram& program,
                            const std::function<void()>& while_waiting) {
  UninstallRun run;
  run.command_line = UninstallCommandLine(program);
  // The outcome stays at its NoCommand default.
  if (run.command_line.empty()) return run;
  run.program = FindCommandProgram(*ports.files, run.command_line, ProgramSearchFolders(*ports.shell));
  if (!run.program.found) {
    run.outcome = UninstallOutcome::ProgramMissing;
    return run;
  }
  // Checked only after the program is found, so a missing file reports ProgramMissing even without
  // a system port.
  if (!ports.system) {
    run.outcome = UninstallOutcome::NotStarted;
    return run;
  }
  const UninstallStartWay way =
      ChooseUninstallStart(IsPerUserEntry(program), ports.system->IsElevated(),
                           OnNetworkPath(*ports.files, *ports.system, run.program.application));
  if (way == UninstallStartWay::kRefused) {
    run.outcome = UninstallOutcome::OnNetwork;
    return run;
  }
  if (way == UninstallStartWay::kAsDesktopUser) return StartAsUser(ports, std::move(run));
  ProgramStart start;
  start.application = run.program.application;
  start.command_line = run.program.command_line;
  std::unique_ptr<StartedProgram> started = ports.processes->Start(start, &run.error);
  if (!started) {
    run.outcome = UninstallOutcome::NotStarted;
    return run;
  }
  // Each false return is one slice of waiting. An uninstaller running about one second calls
  // `while_waiting` about ten times.
  while (!started->WaitForEnd(kUninstallWaitSliceMs))
    if (while_waiting) while_waiting();
  run.exit_code = started->ExitCode();
  run.outcome = UninstallOutcome::Ended;
  return run;
}

}  // namespace orvane
