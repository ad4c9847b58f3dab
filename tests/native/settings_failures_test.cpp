// What the settings window meets when the scheduler or the shell fails, which only the
// in-memory ports produce on demand.
#include <gtest/gtest.h>

#include "core/report_folder.h"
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
};

// A schedule the scheduler refuses is reported as not saved; the settings are written anyway
// and the stored schedule stays as it was.
TEST_F(SettingsFailuresTest, RefusedScheduleIsReportedAndTheRestIsSaved) {
  SettingsForm form = LoadSettingsForm(reg(), scheduler, observer, L"Orvane");
  form.schedule_kind = kScheduleWeekly;
  form.hour = 7;
  form.days = 0x02;
  ASSERT_TRUE(SaveSettingsForm(form, reg(), scheduler, observer, engine.ScheduledTask()));

  scheduler.FailSave(static_cast<HResult>(0x80070005u));  // access denied
  form.schedule_kind = kScheduleDaily;
  form.hour = 9;
  form.switches[1] = true;
  EXPECT_FALSE(SaveSettingsForm(form, reg(), scheduler, observer, engine.ScheduledTask()));
  EXPECT_EQ(GetSetting(reg(), kSettingStartScanAtProgramStartup), L"true");
  scheduler.FailSave(kSOk);
  SettingsForm shown = LoadSettingsForm(reg(), scheduler, observer, L"Orvane");
  EXPECT_EQ(shown.schedule_kind, kScheduleWeekly);
  EXPECT_EQ(shown.hour, 7);
  EXPECT_EQ(shown.days, 0x02);

  // A scheduler that cannot be reached: the list shows None and Save says the schedule failed.
  scheduler.FailConnect(static_cast<HResult>(0x80040154u));
  shown = LoadSettingsForm(reg(), scheduler, observer, L"Orvane");
  EXPECT_EQ(shown.schedule_kind, kScheduleNone);
  EXPECT_FALSE(SaveSettingsForm(shown, reg(), scheduler, observer, engine.ScheduledTask()));
}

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
    OpenReportFolder(shell);
    EXPECT_EQ(shell.Opened(), c.opened);
  }
}

}  // namespace orvane_test
