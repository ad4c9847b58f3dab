#pragma once
// The relaunch after an update: the updated program file is already in place while the old
// program still runs from its renamed file. tellomir.exe asks the running program to end,
// waits for it within a time limit and then starts the new program from the same folder. It
// never starts a second instance while the first one still runs.
#include <cstdint>
#include <string>

namespace orvane {

// What the relaunch needs from the system; tellomir.exe implements it with Win32 calls, the
// tests with a scripted fake.
class RelaunchSystem {
 public:
  virtual ~RelaunchSystem() = default;
  // Asks the running program's main window to end; false when no such window exists.
  virtual bool AskRunningToEnd() = 0;
  // True while an instance of the program runs for this user (its instance mutex is held).
  virtual bool InstanceRunning() = 0;
  virtual bool FileExists(const std::wstring& path) = 0;
  // Starts the program without arguments in the given working folder; false when it failed.
  virtual bool Start(const std::wstring& program, const std::wstring& folder) = 0;
  virtual std::uint64_t NowMilliseconds() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The process exit status of tellomir.exe.
enum class RelaunchStatus : int {
  Started = 0,       // the new program was started
  StillRunning = 1,  // the running program did not end within the time limit: nothing started
  Usage = 2,         // unknown arguments: nothing done
  NotStarted = 3,    // the new program file is missing or could not be started
};

constexpr std::uint32_t kDefaultRelaunchSeconds = 30;
constexpr std::uint32_t kMaxRelaunchSeconds = 3600;

struct RelaunchArguments {
  bool valid = true;
  std::uint32_t time_limit_seconds = kDefaultRelaunchSeconds;
};

// The program is started with no arguments; "--time-limit SECONDS" (1 to 3600) changes how
// long it waits for the running program.
RelaunchArguments ParseRelaunchArguments(const std::wstring& arguments);

// The folder of a program file: its path up to the last backslash (empty without one).
std::wstring ProgramFolderOf(const std::wstring& program_path);
// The program that is started: "Orvane.exe" in that folder, the name the update gives it.
std::wstring RelaunchTarget(const std::wstring& folder);

struct RelaunchOptions {
  std::wstring folder;  // where the updated program file is
  std::uint32_t time_limit_ms = kDefaultRelaunchSeconds * 1000;
  std::uint32_t poll_ms = 100;
};

RelaunchStatus Relaunch(RelaunchSystem& system, const RelaunchOptions& options);

}  // namespace orvane
