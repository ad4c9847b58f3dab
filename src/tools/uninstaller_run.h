#pragma once
// Starting the uninstaller of a listed program and waiting for it to end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "tools/command_program.h"
#include "tools/uninstall_items.h"

namespace orvane {

// The command line that removes the program: its uninstall command, or for a program that
// records none, "MsiExec.exe /x<key name> /qf" (the key of an installer package is its
// product code). "" when there is neither.
std::wstring UninstallCommandLine(const UninstallProgram& program);

// Where a command's bare program name is looked for: the system folder, then the Windows folder.
std::vector<std::wstring> ProgramSearchFolders(ShellPort& shell);

enum class UninstallOutcome {
  Ended,           // the uninstaller ran and has ended (whatever it did)
  NoCommand,       // nothing to run
  ProgramMissing,  // the command names no existing program file: nothing was started
  NotStarted,      // the system refused to start it (`error`)
};

struct UninstallRun {
  UninstallOutcome outcome = UninstallOutcome::NoCommand;
  std::wstring command_line;  // the command as recorded (or the installer's one)
  CommandProgram program;     // what was (or would have been) started
  std::uint32_t error = 0;
  std::uint32_t exit_code = 0;
};

// How long one wait for the uninstaller lasts before `while_waiting` runs again.
constexpr std::uint32_t kUninstallWaitSliceMs = 100;

// Starts the program's uninstaller (the file its command names, found by FindCommandProgram)
// and waits until it has ended, calling `while_waiting` between waits of kUninstallWaitSliceMs
// (the window repaints itself there). Needs the file, shell and process ports.
UninstallRun RunUninstaller(const Ports& ports, const UninstallProgram& program,
                            const std::function<void()>& while_waiting);

}  // namespace orvane
