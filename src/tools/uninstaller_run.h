#pragma once
// Starting the uninstaller of a listed program and waiting for it to end. The program runs
// elevated; an uninstall entry under HKEY_CURRENT_USER is one any program of the user may have
// written, so its uninstaller never gets those rights.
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

// How the uninstaller of an entry may be started.
enum class UninstallStartWay {
  kAsCaller,       // by this process, which waits for its end
  kAsDesktopUser,  // with the signed-in user's own rights, through the desktop's shell
  kRefused,        // not at all
};

// The rules: a program on a network drive or share is never started; a per-user entry's
// uninstaller is started with the user's own rights while this process is elevated (not
// elevated, a start of its own already has no more than those); a machine-wide entry's
// uninstaller is started by this process.
UninstallStartWay ChooseUninstallStart(bool per_user_entry, bool elevated, bool on_network);

// The entry was read from HKEY_CURRENT_USER (any root but HKEY_LOCAL_MACHINE counts as such).
bool IsPerUserEntry(const UninstallProgram& program);

// The program file lies on a share ("\\server\share\...") or a network drive, by its path or
// by where the path leads once its links are followed. A path that is neither on a drive nor
// on a share is taken for a network one.
bool OnNetworkPath(FilePort& files, SystemPort& system, const std::wstring& application);

enum class UninstallOutcome {
  Ended,           // the uninstaller ran and has ended (whatever it did)
  NoCommand,       // nothing to run
  ProgramMissing,  // the command names no existing program file: nothing was started
  NotStarted,      // the system refused to start it (`error`)
  StartedAsUser,   // started with the user's own rights; nothing tells when it ends
  NoUserShell,     // a per-user entry, and no shell desktop to start it unelevated: nothing was started
  OnNetwork,       // the program lies on a network drive or share: nothing was started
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
// the way ChooseUninstallStart gives; started by this process, waits until it has ended,
// calling `while_waiting` between waits of kUninstallWaitSliceMs (the window repaints itself
// there). Needs the file, shell, process and system ports; without the system port nothing is
// started (NotStarted).
UninstallRun RunUninstaller(const Ports& ports, const UninstallProgram& program,
                            const std::function<void()>& while_waiting);

}  // namespace orvane
