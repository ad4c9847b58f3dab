#include "update/relaunch.h"

#include <vector>

namespace orvane {

namespace {

std::vector<std::wstring> Words(const std::wstring& text) {
  std::vector<std::wstring> words;
  std::wstring word;
  for (wchar_t c : text + L" ") {
    if (c == L' ' || c == L'\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// 1 to kMaxRelaunchSeconds in decimal digits; 0 for anything else.
std::uint32_t Seconds(const std::wstring& text) {
  if (text.empty() || text.size() > 4) return 0;
  std::uint32_t seconds = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return 0;
    seconds = seconds * 10 + static_cast<std::uint32_t>(c - L'0');
  }
  return seconds <= kMaxRelaunchSeconds ? seconds : 0;
}

}  // namespace

RelaunchArguments ParseRelaunchArguments(const std::wstring& arguments) {
  RelaunchArguments result;
  const std::vector<std::wstring> words = Words(arguments);
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const std::uint32_t seconds = i + 1 < words.size() ? Seconds(words[i + 1]) : 0;
    if (words[i] != L"--time-limit" || seconds == 0) return RelaunchArguments{false};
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
