#pragma once
// A process table for native tests: the running processes are set by the test, ending one
// removes it, and every start is kept, the starts with the desktop user's rights apart from
// the others; a started program ends at once with a set exit code unless the test says it
// keeps running.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/process_port.h"

namespace orvane {

class MemoryProcesses : public ProcessPort {
 public:
  void SetRunning(std::vector<RunningProcess> processes);
  // Programs whose application path is listed here fail to start with this system code.
  void FailStart(const std::wstring& application, std::uint32_t error);
  // Started programs keep running (WaitForEnd answers false) until told otherwise.
  void SetStartedProgramsRun(bool keep_running);
  std::vector<ProgramStart> Starts() const;
  // How starts with the desktop user's rights go (kStarted unless set).
  void SetDesktopUserStart(UserStart result, std::uint32_t error = 0);
  struct UserStartCall {
    std::wstring application;
    std::wstring arguments;
  };
  // Every such start asked for, whatever it gave.
  std::vector<UserStartCall> DesktopUserStarts() const;

  std::vector<RunningProcess> Running() override;
  bool End(std::uint32_t id) override;
  std::unique_ptr<StartedProgram> Start(const ProgramStart& start, std::uint32_t* error) override;
  UserStart StartAsDesktopUser(const std::wstring& application, const std::wstring& arguments,
                               std::uint32_t* error) override;

 private:
  mutable std::mutex mutex_;
  std::vector<RunningProcess> running_;
  std::map<std::wstring, std::uint32_t> failing_;
  bool keep_running_ = false;
  std::vector<ProgramStart> starts_;
  UserStart user_start_ = UserStart::kStarted;
  std::uint32_t user_start_error_ = 0;
  std::vector<UserStartCall> user_starts_;
};

}  // namespace orvane
