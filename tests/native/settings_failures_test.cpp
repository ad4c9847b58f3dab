// What the settings window meets when the scheduler or the shell fails, which only the
// in-memory ports produce on demand.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "engine/engine.h"
#include "platform/memory/memory_scheduler.h"
#include "platform/memory/memory_shell.h"
#include "support/engine_test.h"
#include "ui/logic/settings_form.h"

namespace orvane_test {
using namespace orvane;

class SettingsFailuresTest : public EngineTest {
 protected:
  NoPacing pacing;
  CPelluraEngine engine{ports, pacing};
  MemoryScheduler scheduler;
  // The engine's task with a scheduler of the test's own, whose faults the test sets.
  Ports with_scheduler = [this] {
    Ports p = ports;
    p.scheduler = &scheduler;
    return p;
  }();
  SettingsUseCase settings{with_scheduler, engine.ScheduledTask()};
};

// A schedule the scheduler refuses is reported as not saved; the settings are written anyway
// and the stored schedule stays as it was.
TEST_F(SettingsFailuresTest, RefusedScheduleIsReportedAndTheRestIsSaved) {
  SettingsForm form = LoadSettingsForm(settings, observer);
  form.schedule_kind = kScheduleWeekly;
  form.hour = 7;
  form.days = 0x02;
  ASSERT_TRUE(SaveSettingsForm(form, settings, observer));

  scheduler.FailSave(static_cast<HResult>(0x80070005u));  // access denied
  form.schedule_kind = kScheduleDaily;
  form.hour = 9;
  form.switches[1] = true;
  EXPECT_FALSE(SaveSettingsForm(form, settings, observer));
  EXPECT_EQ(GetSetting(reg(), kSettingStartScanAtProgramStartup), L"true");
  scheduler.FailSave(kSOk);
  SettingsForm shown = LoadSettingsForm(settings, observer);
  EXPECT_EQ(shown.schedule_kind, kScheduleWeekly);
  EXPECT_EQ(shown.hour, 7);
  EXPECT_EQ(shown.days, 0x02);

  // A scheduler that cannot be reached: the list shows None and Save says the schedule failed.
  scheduler.FailConnect(static_cast<HResult>(0x80040154u));
  shown = LoadSettingsForm(settings, observer);
  EXPECT_EQ(shown.schedule_kind, kScheduleNone);
  EXPECT_FALSE(SaveSettingsForm(shown, settings, observer));
}

// The settings window's "View scan reports", through the report use case.
TEST(ReportFolder, OpensOrvaneUnderTheMachineWideApplicationData) {
  const struct {
    const wchar_t* base;  // nullptr: unknown
    std::vector<std::wstring> opened;
  } cases[] = {
      {L"C:\\ProgramData", {L"C:\\ProgramData\\Orvane"}},
      {L"C:\\ProgramData\\", {L"C:\\ProgramData\\Orvane"}},
      {nullptr, {}},  // the base folder cannot be determined: nothing happens
  };
  for (const auto& c : cases) {
    MemoryShell shell;
    if (c.base) shell.SetSpecialFolder(kCsidlCommonAppData, c.base);
    Ports ports;
    ports.shell = &shell;
    const CErrorListEx list;
    const std::wstring version;
    ReportUseCase(ports, list, version, version).OpenFolder();
    EXPECT_EQ(shell.Opened(), c.opened);
  }
}

}  // namespace orvane_test
