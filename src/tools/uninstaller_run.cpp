#include "tools/uninstaller_run.h"

namespace orvane {
namespace {

constexpr int kCsidlSystem = 0x0025;

}  // namespace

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
  if (run.command_line.empty()) return run;
  run.program = FindCommandProgram(*ports.files, run.command_line, ProgramSearchFolders(*ports.shell));
  if (!run.program.found) {
    run.outcome = UninstallOutcome::ProgramMissing;
    return run;
  }
  ProgramStart start;
  start.application = run.program.application;
  start.command_line = run.program.command_line;
  std::unique_ptr<StartedProgram> started = ports.processes->Start(start, &run.error);
  if (!started) {
    run.outcome = UninstallOutcome::NotStarted;
    return run;
  }
  while (!started->WaitForEnd(kUninstallWaitSliceMs))
    if (while_waiting) while_waiting();
  run.exit_code = started->ExitCode();
  run.outcome = UninstallOutcome::Ended;
  return run;
}

}  // namespace orvane
