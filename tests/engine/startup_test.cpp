// Start-up decisions and the engine's texts.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "core/settings.h"
#include "core/launch_plan.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

TEST(Startup, OnlyTheExactScanArgumentCounts) {
  EXPECT_TRUE(IsScanCommandLine(L"-scan"));
  // The failure message streams only the first wide character of the rejected text, which for the
  // empty case is its terminator.
  for (const wchar_t* other : {L"-Scan", L"-SCAN", L" -scan", L"-scan ", L"-scan now", L"", L"/scan"})
    EXPECT_FALSE(IsScanCommandLine(other)) << other[0];
}

// The test cases show that the user name is appended directly after the base name. An empty user
// leaves the base name bare. Major version 4 drops both the "Global\\" prefix and the user name.
TEST(Startup, MutexNameCarriesTheUserExceptOnNt4) {
  EXPECT_EQ(InstanceMutexName(OsVersion{true, 6}, L"alice"), L"Global\\MutexPelluraalice");
  EXPECT_EQ(InstanceMutexName(OsVersion{true, 5}, L""), L"Global\\MutexPellura");
  EXPECT_EQ(InstanceMutexName(OsVersion{true, 4}, L"alice"), L"MutexPellura");
  // "Global\\MutexPellura" is 19 characters long. A 100-character user name giving a length of 99
  // therefore shows that only the first 80 characters of the user name are kept.
  EXPECT_EQ(InstanceMutexName(OsVersion{true, 10}, std::wstring(100, L'u')).size(), 19u + 80u);
}

TEST(Startup, PlanCoversInstancesAndElevation) {
  const OsVersion vista{true, 6}, xp{true, 5};
  // The table shows that an elevated start, or one on major version 5, runs in place, and only
  // such a run with the exact "-scan" scans on start. An unelevated start on version 6 relaunches
  // and passes "-scan" on only when the line is exactly that. When another instance is running,
  // the plan activates it, yet still asks for an elevated relaunch with no parameters if this
  // start is unelevated.
  const struct {
    const char* name;
    std::wstring command_line;
    OsVersion version;
    bool other_running;
    bool elevated;
    LaunchAction action;
    bool relaunch;
    std::wstring parameters;
    bool scan_on_start;
  } cases[] = {
      {"first start, elevated, -scan", L"-scan", vista, false, true, LaunchAction::Run, false, L"", true},
      {"first start, elevated, -Scan", L"-Scan", vista, false, true, LaunchAction::Run, false, L"", false},
      {"unelevated -scan relaunches with -scan", L"-scan", vista, false, false,
       LaunchAction::RelaunchElevatedAndEnd, true, L"-scan", false},
      {"unelevated other text relaunches bare", L"-scan x", vista, false, false,
       LaunchAction::RelaunchElevatedAndEnd, true, L"", false},
      {"no user account control: runs", L"-scan", xp, false, false, LaunchAction::Run, false, L"", true},
      {"second start activates", L"", vista, true, true, LaunchAction::ActivateRunning, false, L"", false},
      {"second unelevated start also relaunches", L"-scan", vista, true, false,
       LaunchAction::ActivateRunning, true, L"", false},
  };
  for (const auto& c : cases) {
    // PlanLaunch depends only on these four inputs, so each case needs no environment set-up.
    LaunchPlan plan = PlanLaunch(c.command_line, c.version, c.other_running, c.elevated);
    EXPECT_EQ(plan.action, c.action) << c.name;
    EXPECT_EQ(plan.relaunch_elevated, c.relaunch) << c.name;
    EXPECT_EQ(plan.relaunch_parameters, c.parameters) << c.name;
    EXPECT_EQ(plan.scan_on_start, c.scan_on_start) << c.name;
  }
}

// The fixture adds a pacing object to EngineTest's ports, and both are passed to every engine the
// tests build.
class EngineTextsTest : public EngineTest {
 protected:
  NoPacing pacing;
};

TEST_F(EngineTextsTest, EngineReadsVersionTextsAndLastScanDate) {
  {
    // The inner block ends this engine's life before the second half of the test, so the check
    // after it sees the effect of destruction.
    CPelluraEngine engine(ports, pacing);
    EXPECT_EQ(CPelluraEngine::Instance(), &engine);
    EXPECT_EQ(engine.ProductVersion(), L"1.0.0.0");
    EXPECT_EQ(engine.ReleaseDate(), L"12-DEC-2026");
    // With no LastScanDate setting stored, the engine falls back to a fixed placeholder text.
    EXPECT_EQ(engine.LastScanDate(), L"Not scanned yet");
    EXPECT_EQ(engine.ScheduledTask().task_name, L"Orvane");
    EXPECT_EQ(engine.ScheduledTask().parameters, L"-scan");
    // The scheduled task runs this very module with "-scan" under the current user's account.
    EXPECT_EQ(engine.ScheduledTask().program, files().ModuleFileName());
    EXPECT_EQ(engine.ScheduledTask().account, env().system().UserName());
    // A fresh engine's total-found counter reads as zero.
    EXPECT_EQ(engine.Counters().TotalFoundText(), L"0");
  }
  // Destroying the engine clears Instance() back to null, which allows a second engine to be built
  // in the same process.
  EXPECT_EQ(CPelluraEngine::Instance(), nullptr);
  // The setting is written before construction, so it shows that the engine reads the stored date
  // when it is built.
  SetSetting(reg(), L"LastScanDate", L"01-JAN-2026");
  CPelluraEngine engine(ports, pacing);
  EXPECT_EQ(engine.LastScanDate(), L"01-JAN-2026");
}

TEST(DateText, DayMonthYear) {
  // The day is padded to two digits, the month is a three-letter upper-case abbreviation, and the
  // year has four digits, all joined by dashes.
  EXPECT_EQ(DateText(LocalDate{2026, 12, 8}), L"08-DEC-2026");
  EXPECT_EQ(DateText(LocalDate{2027, 1, 31}), L"31-JAN-2027");
}

}  // namespace orvane_test
