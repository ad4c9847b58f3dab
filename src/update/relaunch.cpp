#include "update/relaunch.h"

#include <sstream>

namespace orvane {

RelaunchArguments ParseRelaunchArguments(const std::wstring& arguments) {
  RelaunchArguments result;
  std::wistringstream words(arguments);
  std::wstring word;
  while (words >> word) {
    std::wstring value;
    if (word != L"--time-limit" || !(words >> value) || value.size() > 4) return RelaunchArguments{false};
    std::uint32_t seconds = 0;
    for (wchar_t c : value) {
      if (c < L'0' || c > L'9') return RelaunchArguments{false};
      seconds = seconds * 10 + static_cast<std::uint32_t>(c - L'0');
    }
    if (seconds < 1 || seconds > kMaxRelaunchSeconds) return RelaunchArguments{false};
    result.time_limit_seconds = seconds;
  }
  return result;
}

std::wstring ProgramFolderOf(const std::wstring& program_path) {
  const std::size_t slash = program_path.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : program_path.substr(0, slash);
}

std::wstring RelaunchTarget(const std::wstring& folder) { return folder + L"\\Orvane.exe"; }

RelaunchStatus Relaunch(RelaunchSystem& system, const RelaunchOptions& options) {
  const std::wstring target = RelaunchTarget(options.folder);
  // Without a new program the running one is left alone: ending it would leave nothing.
  if (!system.FileExists(target)) return RelaunchStatus::NotStarted;

  // The request is made once a window answers: the program may refuse (a scan runs) with a
  // message box, and asking again would stack one box on another.
  bool asked = system.AskRunningToEnd();
  const std::uint64_t deadline = system.NowMilliseconds() + options.time_limit_ms;
  while (system.InstanceRunning()) {
    if (system.NowMilliseconds() >= deadline) return RelaunchStatus::StillRunning;
    system.Sleep(options.poll_ms);
    if (!asked) asked = system.AskRunningToEnd();
  }
  return system.Start(target, options.folder) ? RelaunchStatus::Started : RelaunchStatus::NotStarted;
}

}  // namespace orvane
