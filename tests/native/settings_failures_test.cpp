// What the settings window meets when the scheduler or the shell fails, which only the
// in-memory ports produce on demand.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "engine/engine.h"
#include "core/start_with_windows.h"
#include "platform/memory/memory_registry.h"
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
  ASSERT_TRUE(SaveSettingsForm(form, settings, observer).AllSaved());

  scheduler.FailSave(static_cast<HResult>(0x80070005u));  // access denied
  form.schedule_kind = kScheduleDaily;
  form.hour = 9;
  form.switches[1] = true;
  EXPECT_EQ(SaveSettingsForm(form, settings, observer).not_saved, std::vector<SettingsPart>{SettingsPart::Schedule});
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
  EXPECT_EQ(SaveSettingsForm(shown, settings, observer).not_saved, std::vector<SettingsPart>{SettingsPart::Schedule});
}

// Each write that fails is named, the rest is written all the same, and the success text
// comes only when nothing failed.
TEST_F(SettingsFailuresTest, EachPartThatCouldNotBeWrittenIsNamed) {
  auto& registry = dynamic_cast<MemoryRegistry&>(reg());
  const std::wstring general = L"These settings could not be saved: the general options. The others were saved.";
  const std::wstring start =
      L"These settings could not be saved: launching Orvane when Windows starts. The others were saved.";
  const struct {
    const char* name;
    std::vector<std::wstring> refused;  // the values whose writes fail; L"*": every change
    bool scheduler_fails;
    bool starts_with_windows;  // the box as saved
    std::vector<SettingsPart> not_saved;
    std::wstring said;
  } cases[] = {
      {"nothing fails", {}, false, true, {}, L"Your settings have been successfully saved."},
      {"scan at start", {kSettingStartScanAtProgramStartup}, false, true, {SettingsPart::GeneralOptions}, general},
      {"tray on close", {kSettingShowInTaskbarOnClose}, false, true, {SettingsPart::GeneralOptions}, general},
      {"automatic updates", {kSettingAllowAutoUpdates}, false, true, {SettingsPart::GeneralOptions}, general},
      {"start-up setting", {kSettingStartWithWindows}, false, true, {SettingsPart::StartWithWindows}, start},
      {"start-up entry written", {kStartWithWindowsValueName}, false, true, {SettingsPart::StartWithWindows}, start},
      {"start-up entry removed", {kStartWithWindowsValueName}, false, false, {SettingsPart::StartWithWindows}, start},
      {"a browser", {kSettingFirefox}, false, true, {SettingsPart::Browsers},
       L"These settings could not be saved: the browser choice. The others were saved."},
      {"the schedule", {}, true, true, {SettingsPart::Schedule},
       L"These settings could not be saved: the scan schedule (Windows task scheduler). The others were saved."},
      {"a browser and the schedule", {kSettingChrome}, true, true, {SettingsPart::Browsers, SettingsPart::Schedule},
       L"These settings could not be saved: the browser choice, the scan schedule (Windows task scheduler). The "
       L"others were saved."},
      {"everything", {L"*"}, true, true,
       {SettingsPart::GeneralOptions, SettingsPart::StartWithWindows, SettingsPart::Browsers, SettingsPart::Schedule},
       L"Your settings could not be saved."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    registry.SetMutationGate(nullptr);
    scheduler.FailSave(kSOk);
    SettingsForm form = LoadSettingsForm(settings, observer);
    WriteStartWithWindowsEntry(reg(), L"C:\\Orvane\\Orvane.exe");
    SetSetting(reg(), kSettingAllowAutoUpdates, L"false");
    // Every box changes, so each write that goes through shows.
    form.switches[0] = c.starts_with_windows;
    for (std::size_t i = 1; i < form.switches.size(); ++i) form.switches[i] = true;
    for (BoxState& b : form.browsers) b.checked = !b.checked;
    form.schedule_kind = kScheduleDaily;
    form.time_known = true;
    form.hour = 6;
    registry.SetMutationGate([&](const std::wstring& target) {
      for (const std::wstring& r : c.refused)
        if (r == L"*" || r == target) return false;
      return true;
    });
    if (c.scheduler_fails) scheduler.FailSave(static_cast<HResult>(0x80070005u));
    const SettingsSaveResult result = SaveSettingsForm(form, settings, observer);
    EXPECT_EQ(result.not_saved, c.not_saved);
    EXPECT_EQ(SettingsSaveText(result), c.said);
    registry.SetMutationGate(nullptr);
    // What was not refused was written.
    const bool updates_refused = c.refused == std::vector<std::wstring>{L"*"} ||
                                 c.refused == std::vector<std::wstring>{kSettingAllowAutoUpdates};
    EXPECT_EQ(GetSetting(reg(), kSettingAllowAutoUpdates), updates_refused ? L"false" : L"true");
  }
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
