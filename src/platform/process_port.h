#pragma once
// Processes: the running ones (for the system log and the solution script), ending one, and
// starting a program (an uninstaller, the relaunch program) and waiting for it, or starting
// one with the signed-in user's own rights.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

struct RunningProcess {
  std::uint32_t id = 0;
  std::wstring name;  // the executable's file name as the system reports it ("x.exe")
  std::wstring path;  // its full path; "" when it cannot be read (no access, a system process)
};

// A program that was started. Destroying it closes the handle; the program goes on running.
class StartedProgram {
 public:
  virtual ~StartedProgram() = default;
  // True once the program has ended; waits at most `milliseconds` for it.
  virtual bool WaitForEnd(std::uint32_t milliseconds) = 0;
  virtual std::uint32_t ExitCode() = 0;  // meaningful once it has ended
};

struct ProgramStart {
  // The program file to run, a full path. Passed to the system as the application name, so
  // that a command line whose unquoted path holds spaces starts this file and no other.
  std::wstring application;
  std::wstring command_line;  // the whole command line, the program's own name first
  std::wstring folder;        // working folder; "" for the caller's
};

// How a start with the signed-in user's own rights went.
enum class UserStart {
  kStarted,         // the desktop's shell has started it; there is nothing to wait for
  kNoDesktopShell,  // no shell desktop answered (none runs, or it cannot be reached): nothing started
  kFailed,          // the shell was reached but refused the start (`error` holds its code)
};

class ProcessPort {
 public:
  virtual ~ProcessPort() = default;
  virtual std::vector<RunningProcess> Running() = 0;
  // Ends the process with the given id. False when it cannot be opened or ended.
  virtual bool End(std::uint32_t id) = 0;
  // Starts the program; nullptr when it could not be started (`error` gets the system's code).
  virtual std::unique_ptr<StartedProgram> Start(const ProgramStart& start, std::uint32_t* error) = 0;
  // Starts the program as the signed-in user, never with this process's rights: the shell
  // of the user's desktop starts it from its own process. Returns at once. `arguments` is
  // what follows the program's name on its command line.
  virtual UserStart StartAsDesktopUser(const std::wstring& application, const std::wstring& arguments,
                                       std::uint32_t* error) = 0;
};

}  // namespace orvane
