// The relaunch after an update: ask the running program to end, wait for it within the time
// limit, then start the new program; never a second instance beside the first.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "update/relaunch.h"

namespace orvane_test {
using namespace orvane;

// A scripted system: the running program ends `ends_after_ms` after it was asked (never when
// negative); its window appears `window_after_ms` after the start.
class FakeRelaunchSystem : public RelaunchSystem {
 public:
  // Cleared by InstanceRunning once the end delay has passed; while false, AskRunningToEnd refuses
  // and a Start no longer counts as a second instance.
  bool running = true;
  // Counted from asked_at, the time of the first accepted ask; a negative value keeps the program
  // running for good.
  long long ends_after_ms = 500;
  long long window_after_ms = 0;
  bool target_exists = true;
  bool start_works = true;
  int asked = 0;
  std::uint64_t now = 0;
  std::uint64_t asked_at = 0;
  std::vector<std::wstring> started;  // program, then folder
  // Sticky: one Start made while running is true keeps it true, even if the program ends later.
  bool started_while_running = false;

  bool AskRunningToEnd() override {
    // With window_after_ms 300, every ask before the clock reaches 300 is refused, so asked_at
    // becomes the first clock reading at or after 300.
    if (!running || static_cast<long long>(now) < window_after_ms) return false;
    // Only the first accepted ask sets asked_at, so repeated asks never move the end later.
    if (asked++ == 0) asked_at = now;
    return true;
  }
  bool InstanceRunning() override {
    // Derived from the fake clock on each poll: asked at 0 with the default 500 ms, the first poll
    // at 500 or later clears running. The sign check must come first, since the sum converts the
    // delay to unsigned.
    if (running && asked > 0 && ends_after_ms >= 0 && now >= asked_at + ends_after_ms) running = false;
    return running;
  }
  // While target_exists holds, only the exact target inside Options().folder exists, so a target
  // built from any other folder looks missing.
  bool FileExists(const std::wstring& path) override { return target_exists && path == L"C:\\Apps\\Orvane\\Orvane.exe"; }
  bool Start(const std::wstring& program, const std::wstring& folder) override {
    started_while_running = started_while_running || running;
    started = {program, folder};
    return start_works;
  }
  std::uint64_t NowMilliseconds() override { return now; }
  // Sleeping only advances the fake clock, so now is the total time Relaunch has waited.
  void Sleep(std::uint32_t ms) override { now += ms; }
};

// A 5000 ms limit polled every 100 ms: the refusal test expects the clock to end between 5000 and
// 5200.
RelaunchOptions Options() {
  RelaunchOptions o;
  o.folder = L"C:\\Apps\\Orvane";
  o.time_limit_ms = 5000;
  o.poll_ms = 100;
  return o;
}

TEST(Relaunch, WaitsForTheRunningProgramThenStartsTheNewOne) {
  FakeRelaunchSystem system;
  EXPECT_EQ(Relaunch(system, Options()), RelaunchStatus::Started);
  EXPECT_EQ(system.asked, 1);
  EXPECT_FALSE(system.started_while_running);
  EXPECT_GE(system.now, 500u);
  EXPECT_EQ(system.started, (std::vector<std::wstring>{L"C:\\Apps\\Orvane\\Orvane.exe", L"C:\\Apps\\Orvane"}));
}

// With nothing to wait for, Relaunch starts without sleeping and the clock stays at 0.
TEST(Relaunch, NothingRunningStartsAtOnce) {
  FakeRelaunchSystem system;
  system.running = false;
  EXPECT_EQ(Relaunch(system, Options()), RelaunchStatus::Started);
  EXPECT_EQ(system.now, 0u);
  EXPECT_EQ(system.started.size(), 2u);
}

TEST(Relaunch, ProgramStillRunningAfterTheLimitStartsNothing) {
  FakeRelaunchSystem system;
  system.ends_after_ms = -1;  // refuses, for example while a scan runs
  EXPECT_EQ(Relaunch(system, Options()), RelaunchStatus::StillRunning);
  EXPECT_TRUE(system.started.empty());
  EXPECT_GE(system.now, 5000u);
  EXPECT_LT(system.now, 5200u);
  EXPECT_EQ(system.asked, 1) << "asked once: a refusal shows a message box each time";
}

TEST(Relaunch, AsksOnceTheWindowAppears) {
  FakeRelaunchSystem system;
  system.window_after_ms = 300;  // the program is still creating its window
  EXPECT_EQ(Relaunch(system, Options()), RelaunchStatus::Started);
  EXPECT_EQ(system.asked, 1);
  EXPECT_EQ(system.asked_at, 300u);
  EXPECT_FALSE(system.started_while_running);
}

TEST(Relaunch, MissingOrFailingNewProgramLeavesTheRunningOneAlone) {
  FakeRelaunchSystem missing;
  missing.target_exists = false;
  EXPECT_EQ(Relaunch(missing, Options()), RelaunchStatus::NotStarted);
  EXPECT_EQ(missing.asked, 0);
  EXPECT_TRUE(missing.running);

  FakeRelaunchSystem failing;
  failing.start_works = false;
  EXPECT_EQ(Relaunch(failing, Options()), RelaunchStatus::NotStarted);
}

TEST(Relaunch, ArgumentsAndFolder) {
  const struct {
    const wchar_t* text;
    bool valid;
    std::uint32_t seconds;
  } cases[] = {
      {L"", true, kDefaultRelaunchSeconds},
      {L"  ", true, kDefaultRelaunchSeconds},
      {L"--time-limit 5", true, 5},
      {L"--time-limit 3600", true, 3600},
      {L"--time-limit 0", false, 0},
      {L"--time-limit 3601", false, 0},
      {L"--time-limit", false, 0},
      {L"--time-limit 5x", false, 0},
      {L"--time-limit -5", false, 0},
      {L"--time-limit 99999999999", false, 0},
      {L"-scan", false, 0},
  };
  for (const auto& c : cases) {
    const RelaunchArguments parsed = ParseRelaunchArguments(c.text);
    // The wide case text is narrowed char by char for the failure message; every text here is
    // ASCII.
    EXPECT_EQ(parsed.valid, c.valid) << std::string(c.text, c.text + wcslen(c.text));
    if (c.valid) {
      EXPECT_EQ(parsed.time_limit_seconds, c.seconds);
    }
  }
  // The folder is everything before the last backslash; a bare name has none and gives an empty
  // folder.
  EXPECT_EQ(ProgramFolderOf(L"C:\\Program Files\\Orvane\\tellomir.exe"), L"C:\\Program Files\\Orvane");
  EXPECT_EQ(ProgramFolderOf(L"tellomir.exe"), L"");
  EXPECT_EQ(RelaunchTarget(L"C:\\A"), L"C:\\A\\Orvane.exe");
}

}  // namespace orvane_test
