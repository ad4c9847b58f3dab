// The settings window's form: what it shows from the settings, the start-up list and the
// scheduled task, and what Save writes back; against the in-memory ports natively and the
// registry and the real task scheduler under Wine.
#include <gtest/gtest.h>

#include "core/browser_selection.h"
#include "core/registry_access.h"
#include "core/settings.h"
#include "core/start_with_windows.h"
#include "engine/engine.h"
#include "support/engine_test.h"
#include "support/fixtures.h"
#include "support/reg_file.h"
#include "ui/logic/settings_form.h"

namespace orvane_test {
using namespace orvane;

class SettingsFormTest : public EngineTest {
 protected:
  SettingsFormTest() {
    DeleteStartWithWindowsEntry(reg());
    DeleteTask();
  }
  // The task and the start-up entry outlive the test under Wine: leave none behind.
  ~SettingsFormTest() override {
    DeleteTask();
    DeleteStartWithWindowsEntry(reg());
  }
  void DeleteTask() {
    std::unique_ptr<SchedulerSession> session;
    if (!IsFailure(env().scheduler().Connect(&session))) session->Delete(L"Orvane");
  }
  void RegisterBrowser(const wchar_t* client_name) {
    RegFile file;
    file.keys.push_back(
        RegFileKey{kHkeyLocalMachine, std::wstring(L"Software\\Clients\\StartMenuInternet\\") + client_name, false, {}});
    seeder.Apply(file);
  }
  SettingsForm Load() { return LoadSettingsForm(engine.Settings(), observer); }
  bool Save(const SettingsForm& form) {
    return SaveSettingsForm(form, engine.Settings(), observer).AllSaved();
  }
  std::wstring Setting(const wchar_t* name) { return GetSetting(reg(), name); }

  NoPacing pacing;
  CPelluraEngine engine{ports, pacing};
  RegistrySeeder seeder{reg()};
};

// A first opening writes what the window needs and shows the start-up box from the Run entry,
// which a first run of the window alone has not written.
TEST_F(SettingsFormTest, FirstOpeningWritesTheMissingValues) {
  RegisterBrowser(L"FIREFOX.EXE");
  SettingsForm form = Load();
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } written[] = {{kSettingStartWithWindows, L"true"}, {kSettingStartScanAtProgramStartup, L"false"},
                 {kSettingShowInTaskbarOnClose, L"true"}, {kSettingAllowAutoUpdates, L"false"},
                 // The window writes "false" whatever is installed; installed browsers get
                 // "true" from the main window's first-run defaults instead.
                 {kSettingIE, L"false"}, {kSettingFirefox, L"false"}, {kSettingChrome, L"false"}};
  for (const auto& w : written) EXPECT_EQ(Setting(w.name), w.value) << w.name;
  EXPECT_EQ(form.switches, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_FALSE(StartsWithWindows(reg()));
  EXPECT_EQ(form.browsers[1], (BoxState{false, true}));
  EXPECT_EQ(form.browsers[2], (BoxState{false, false}));
  EXPECT_EQ(form.schedule_kind, kScheduleNone);
  EXPECT_FALSE(form.time_known);
}

TEST_F(SettingsFormTest, SwitchesShowOnlyTheExactTextTrue) {
  WriteStartWithWindowsEntry(reg(), L"C:\\Orvane\\Orvane.exe");
  SetSetting(reg(), kSettingStartWithWindows, L"false");  // the Run entry decides this box
  SetSetting(reg(), kSettingStartScanAtProgramStartup, L"TRUE");
  SetSetting(reg(), kSettingShowInTaskbarOnClose, L"yes");
  SetSetting(reg(), kSettingAllowAutoUpdates, L"true");
  SetSetting(reg(), kSettingChrome, L"true");  // not installed: shown checked, disabled
  SetSetting(reg(), kSettingFirefox, L"True");
  SettingsForm form = Load();
  EXPECT_EQ(form.switches, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(form.browsers[1].checked, false);
  EXPECT_EQ(form.browsers[2], (BoxState{true, false}));
  EXPECT_EQ(Setting(kSettingStartScanAtProgramStartup), L"TRUE");  // a value that is there stays
}

TEST_F(SettingsFormTest, SaveWritesEverySwitchBrowserAndTheStartupEntry) {
  RegisterBrowser(L"Google Chrome");
  SetSetting(reg(), kSettingIE, L"true");
  SettingsForm form = Load();
  form.switches = {true, true, false, true};
  form.browsers[2].checked = true;
  ASSERT_TRUE(Save(form));
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } expected[] = {{kSettingStartWithWindows, L"true"}, {kSettingStartScanAtProgramStartup, L"true"},
                  {kSettingShowInTaskbarOnClose, L"false"}, {kSettingAllowAutoUpdates, L"true"},
                  {kSettingChrome, L"true"}, {kSettingFirefox, L"false"},
                  // Shown checked from its setting (its box disabled where IE is missing): kept.
                  {kSettingIE, L"true"}};
  for (const auto& e : expected) EXPECT_EQ(Setting(e.name), e.value) << e.name;
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyLocalMachine, kRunKey, kStartWithWindowsValueName), engine.ScheduledTask().program);

  // The Run entry removed by other means: the box opens unchecked and Save writes "false".
  DeleteStartWithWindowsEntry(reg());
  form = Load();
  EXPECT_FALSE(form.switches[kStartWithWindowsSwitch]);
  ASSERT_TRUE(Save(form));
  EXPECT_EQ(Setting(kSettingStartWithWindows), L"false");
  EXPECT_FALSE(StartsWithWindows(reg()));
}

// What Save hands the scheduler is what the next opening shows.
TEST_F(SettingsFormTest, ScheduleReadsBackThroughTheScheduler) {
  const struct {
    int kind, hour, minute, days;
    int shown_days;  // what the weekday boxes show after reopening
  } cases[] = {
      {kScheduleWeekly, 6, 5, 0x22, 0x22},  // Monday and Friday
      {kScheduleWeekly, 23, 59, 0x41, 0x41},  // Saturday and Sunday
      {kScheduleWeekly, 9, 0, 0, 0},        // weekly without a weekday
      {kScheduleDaily, 7, 45, 0x7F, 0},     // daily: the weekday marks are not written
      {kScheduleNone, 13, 30, 0x02, 0},     // none: the task stays, without a schedule
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.hour << ":" << c.minute << " days " << c.days);
    SettingsForm form = Load();
    form.schedule_kind = c.kind;
    form.hour = c.hour;
    form.minute = c.minute;
    form.days = c.days;
    ASSERT_TRUE(Save(form));
    SettingsForm shown = Load();
    EXPECT_EQ(shown.schedule_kind, c.kind);
    EXPECT_EQ(shown.time_known, c.kind != kScheduleNone);
    if (c.kind != kScheduleNone) {
      EXPECT_EQ(shown.hour, c.hour);
      EXPECT_EQ(shown.minute, c.minute);
    }
    EXPECT_EQ(shown.days, c.shown_days);
  }
}

TEST(SettingsForm, ScheduleControlsAndWhatSaveWrites) {
  const struct {
    int kind;
    bool time, weekdays;
    Schedule written;
  } cases[] = {
      {kScheduleNone, false, false, {kScheduleNone, 0, 0, 0}},
      {kScheduleDaily, true, false, {kScheduleDaily, 8, 15, 0}},
      {kScheduleWeekly, true, true, {kScheduleWeekly, 8, 15, 0x14}},
  };
  for (const auto& c : cases) {
    const ScheduleControls controls = ScheduleControlsFor(c.kind);
    EXPECT_EQ(controls.time_enabled, c.time) << c.kind;
    EXPECT_EQ(controls.weekdays_enabled, c.weekdays) << c.kind;
    SettingsForm form;
    form.schedule_kind = c.kind;
    form.hour = 8;
    form.minute = 15;
    form.days = 0x14;  // Tuesday and Thursday
    const Schedule s = ScheduleToWrite(form);
    EXPECT_EQ(s.type, c.written.type);
    EXPECT_EQ(s.hour, c.written.hour);
    EXPECT_EQ(s.minute, c.written.minute);
    EXPECT_EQ(s.days, c.written.days);
  }
}

// The weekday boxes stand for the scheduler's bits, Sunday 0x01 up to Saturday 0x40, each once.
TEST(SettingsForm, WeekdayBoxesCoverTheWeekOnce) {
  const struct {
    const wchar_t* day;
    int bit;
  } week[] = {{L"Sunday", 0x01},   {L"Monday", 0x02}, {L"Tuesday", 0x04}, {L"Wednesday", 0x08},
              {L"Thursday", 0x10}, {L"Friday", 0x20}, {L"Saturday", 0x40}};
  int all = 0;
  for (const auto& d : week) {
    int found = 0;
    for (const WeekdayBox& box : kWeekdayBoxes)
      if (std::wstring(box.box.text) == d.day) found = box.bit;
    EXPECT_EQ(found, d.bit) << d.day;
    all |= found;
  }
  EXPECT_EQ(all, 0x7F);
  EXPECT_EQ(SettingsBoxOfLabel(1146), 1140);  // Sunday
  EXPECT_EQ(SettingsBoxOfLabel(1065), 1027);  // start with Windows
  EXPECT_EQ(SettingsBoxOfLabel(1248), 1243);  // Chrome
  EXPECT_EQ(SettingsBoxOfLabel(1054), 0);     // the title is no box label
}

}  // namespace orvane_test
