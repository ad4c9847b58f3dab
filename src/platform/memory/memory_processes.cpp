/*
 * Keeps a process table guarded by mutex_ in every method. Start and StartAsDesktopUser record the
 * call before deciding its outcome, so Starts and DesktopUserStarts also list failed attempts.
 * Start looks the application up in failing_ by its exact text. When it is not listed, Start
 * returns a MemoryStartedProgram that keeps the keep_running_ value of that moment.
 */
#include "platform/memory/memory_processes.h"

#include <algorithm>

namespace orvane {
namespace {

// Ignores the wait time: WaitForEnd reports the program ended unless it was made while
// keep_running_ was set. ExitCode always returns 0.
class MemoryStartedProgram : public StartedProgram {
 public:
  // The flag is copied here, so a later SetStartedProgramsRun does not change programs already
  // started.
  explicit MemoryStartedProgram(bool keeps_running) : keeps_running_(keeps_running) {}
  bool WaitForEnd(std::uint32_t) override { return !keeps_running_; }
  std::uint32_t ExitCode() override { return 0; }

 private:
  bool keeps_running_;
};

}  // namespace

void MemoryProcesses::SetRunning(std::vector<RunningProcess> processes) {
  std::lock_guard<std::mutex> lock(mutex_);
  running_ = std::move(processes);
}

void MemoryProcesses::FailStart(const std::wstring& application, std::uint32_t error) {
  std::lock_guard<std::mutex> lock(mutex_);
  failing_[application] = error;
}

void MemoryProcesses::SetStartedProgramsRun(bool keep_running) {
  std::lock_guard<std::mutex> lock(mutex_);
  keep_running_ = keep_running;
}

std::vector<ProgramStart> MemoryProcesses::Starts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return starts_;
}

void MemoryProcesses::SetDesktopUserStart(UserStart result, std::uint32_t error) {
  std::lock_guard<std::mutex> lock(mutex_);
  user_start_ = result;
  user_start_error_ = error;
}

std::vector<MemoryProcesses::UserStartCall> MemoryProcesses::DesktopUserStarts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return user_starts_;
}

std::vector<RunningProcess> MemoryProcesses::Running() {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

bool MemoryProcesses::End(std::uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Removes only the first entry with that id; returns false when no entry matches.
  auto found = std::find_if(running_.begin(), running_.end(),
                            [id](const RunningProcess& p) { return p.id == id; });
  if (found == running_.end()) return false;
  running_.erase(found);
  return true;
}

std::unique_ptr<StartedProgram> MemoryProcesses::Start(const ProgramStart& start,
                                                       std::uint32_t* error) {
  std::lock_guard<std::mutex> lock(mutex_);
  starts_.push_back(start);
  auto failing = failing_.find(start.application);
  if (failing != failing_.end()) {
    // The error pointer is optional. A listed application gives nullptr and its stored code.
    if (error) *error = failing->second;
    return nullptr;
  }
  if (error) *error = 0;
  return std::make_unique<MemoryStartedProgram>(keep_running_);
}

UserStart MemoryProcesses::StartAsDesktopUser(const std::wstring& application, const std::wstring& arguments,
                                              std::uint32_t* error) {
  std::lock_guard<std::mutex> lock(mutex_);
  user_starts_.push_back({application, arguments});
  // The stored error is reported only when the result is kFailed; any other result reports 0, even
  // if an error was set.
  if (error) *error = user_start_ == UserStart::kFailed ? user_start_error_ : 0;
  return user_start_;
}

}  // namespace orvane
