// The settings and cleaner windows driven with messages in this process under Wine: the
// schedule the settings window writes to the real task scheduler and reads back, the message
// when the scheduler refuses it, and the cleaner window's choice starting a cleaner scan.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/silent_observer.h"
#include "core/browser_selection.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "core/start_with_windows.h"
#include "platform/win32/win32_files.h"
#include "support/fixtures.h"
#include "support/reg_file.h"
#include "support/test_env.h"
#include "support/window_driver.h"
#include "ui/logic/cleaner_choice.h"
#include "ui/logic/main_window_layout.h"
#include "ui/logic/settings_form.h"
#include "ui/windows/main_window.h"

namespace orvane_test {
using namespace orvane;

namespace {

bool Checked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool Enabled(HWND control) { return IsWindowEnabled(control) != FALSE; }

class SettingsWindowsTest : public ::testing::Test {
 protected:
  SettingsWindowsTest() {
    TestEnv::Get().Reset();
    DeleteStartWithWindowsEntry(reg());
    DeleteTask();
    RegFile firefox;
    firefox.keys.push_back(
        RegFileKey{kHkeyLocalMachine, L"Software\\Clients\\StartMenuInternet\\FIREFOX.EXE", false, {}});
    seeder.Apply(firefox);
  }
  ~SettingsWindowsTest() override {
    window.reset();
    DeleteTask();
    RemoveDirectoryW(BlockedTaskFile().c_str());
    DeleteStartWithWindowsEntry(reg());
    seeder.Undo();
    TestEnv::Get().Reset();
  }

  RegistryPort& reg() { return TestEnv::Get().registry(); }
  void DeleteTask() {
    std::unique_ptr<SchedulerSession> session;
    if (!IsFailure(TestEnv::Get().scheduler().Connect(&session))) session->Delete(L"Orvane");
  }
  // Where the scheduler keeps the task's own file.
  static std::wstring BlockedTaskFile() {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    return std::wstring(windows) + L"\\Tasks\\Orvane.job";
  }
  ScheduleReading StoredSchedule() { return ReadSchedule(TestEnv::Get().scheduler(), notices, L"Orvane"); }

  CScanDialog& Open() {
    MainWindowOptions options;
    options.pacing = &no_pacing;
    options.prompts = &prompts;
    options.connected = [] { return false; };
    options.tray_icon = false;
    window = std::make_unique<CScanDialog>(options);
    EXPECT_TRUE(window->Create());
    Pump(window->hwnd(), 100);
    return *window;
  }
  CSettingsDialog& OpenSettings() {
    Click(GetDlgItem(window->hwnd(), main_ids::kSettings));
    EXPECT_TRUE(window->Settings().IsOpen());
    return window->Settings();
  }
  HWND Item(CFlowDialog& dialog, int id) { return GetDlgItem(dialog.hwnd(), id); }
  void ChooseSchedule(CSettingsDialog& s, int kind) {
    HWND list = Item(s, settings_ids::kScheduleKind);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
    SendMessageW(s.hwnd(), WM_COMMAND, MAKEWPARAM(settings_ids::kScheduleKind, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
  }
  void SetTime(CSettingsDialog& s, int hour, int minute) {
    SYSTEMTIME t;
    GetLocalTime(&t);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    SendMessageW(Item(s, settings_ids::kTime), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
  }
  HWND Weekday(CSettingsDialog& s, int bit) {
    for (const WeekdayBox& d : kWeekdayBoxes)
      if (d.bit == bit) return Item(s, d.box.box_id);
    return nullptr;
  }

  NoPacing no_pacing;
  RecordingPrompts prompts;
  SilentObserver notices;
  RegistrySeeder seeder{reg()};
  std::unique_ptr<CScanDialog> window;
};

}  // namespace

TEST_F(SettingsWindowsTest, WeeklyScheduleIsWrittenToTheSchedulerAndShownAgain) {
  SetSetting(reg(), kSettingFirefox, L"false");
  CScanDialog& w = Open();
  CSettingsDialog& s = OpenSettings();
  EXPECT_FALSE(Enabled(w.hwnd()));
  EXPECT_EQ(SendMessageW(Item(s, settings_ids::kScheduleKind), CB_GETCURSEL, 0, 0), kScheduleNone);
  EXPECT_FALSE(Enabled(Item(s, settings_ids::kTime)));
  EXPECT_FALSE(Enabled(Weekday(s, 0x02)));
  EXPECT_TRUE(Enabled(Item(s, kSettingsBrowserBoxes[1].box_id)));  // Firefox is installed

  ChooseSchedule(s, kScheduleWeekly);
  EXPECT_TRUE(Enabled(Item(s, settings_ids::kTime)));
  EXPECT_TRUE(Enabled(Weekday(s, 0x02)));
  SetTime(s, 6, 5);
  Click(Weekday(s, 0x02));                        // Monday
  Click(Item(s, kWeekdayBoxes[4].box.label_id));  // Friday, by its label
  Click(Item(s, kSettingsBrowserBoxes[1].box_id));
  Click(Item(s, kSettingsSwitches[1].box.box_id));  // scan at program start
  Click(Item(s, settings_ids::kSave));

  EXPECT_FALSE(s.IsOpen());
  EXPECT_TRUE(Enabled(w.hwnd()));
  ASSERT_EQ(prompts.shown, (std::vector<std::wstring>{L"Your settings have been successfully saved."}));
  EXPECT_EQ(prompts.captions[0], L"Settings");
  EXPECT_EQ(prompts.icons[0], static_cast<UINT>(MB_ICONEXCLAMATION));
  ScheduleReading stored = StoredSchedule();
  ASSERT_TRUE(stored.has_trigger);
  EXPECT_EQ(stored.schedule.type, kScheduleWeekly);
  EXPECT_EQ(stored.schedule.hour, 6);
  EXPECT_EQ(stored.schedule.minute, 5);
  EXPECT_EQ(stored.schedule.days, 0x22);
  EXPECT_EQ(GetSetting(reg(), kSettingStartScanAtProgramStartup), L"true");
  EXPECT_EQ(GetSetting(reg(), kSettingFirefox), L"true");
  // The main window takes the browser choice as soon as the window closes.
  EXPECT_EQ(w.engine().BrowserSelection()[1], L"1");

  // Opened again: everything as saved. Weekly to daily disables the weekdays but keeps their
  // marks; Save then writes a daily schedule.
  OpenSettings();
  EXPECT_EQ(SendMessageW(Item(s, settings_ids::kScheduleKind), CB_GETCURSEL, 0, 0), kScheduleWeekly);
  SYSTEMTIME shown{};
  SendMessageW(Item(s, settings_ids::kTime), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
  EXPECT_EQ(shown.wHour, 6);
  EXPECT_EQ(shown.wMinute, 5);
  EXPECT_TRUE(Checked(Weekday(s, 0x02)));
  EXPECT_TRUE(Checked(Weekday(s, 0x20)));
  EXPECT_FALSE(Checked(Weekday(s, 0x01)));
  EXPECT_TRUE(Checked(Item(s, kSettingsSwitches[1].box.box_id)));
  ChooseSchedule(s, kScheduleDaily);
  EXPECT_FALSE(Enabled(Weekday(s, 0x02)));
  EXPECT_TRUE(Checked(Weekday(s, 0x02)));
  Click(Item(s, settings_ids::kSave));
  stored = StoredSchedule();
  EXPECT_EQ(stored.schedule.type, kScheduleDaily);
  EXPECT_EQ(stored.schedule.hour, 6);
  EXPECT_EQ(stored.schedule.days, 0);
}

TEST_F(SettingsWindowsTest, CancelAndEscapeSaveNothing) {
  CScanDialog& w = Open();
  SetSetting(reg(), kSettingAllowAutoUpdates, L"false");
  for (bool escape : {false, true}) {
    CSettingsDialog& s = OpenSettings();
    ChooseSchedule(s, kScheduleDaily);
    Click(Item(s, kSettingsSwitches[3].box.box_id));
    if (escape) Key(s.hwnd(), VK_ESCAPE);
    else Click(Item(s, settings_ids::kCancel));
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(GetSetting(reg(), kSettingAllowAutoUpdates), L"false");
    EXPECT_FALSE(StoredSchedule().found);
  }
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(Enabled(w.hwnd()));
}

// A task file the scheduler cannot write (a folder stands where the file goes): the window
// says the schedule was not saved and stays open; the other settings are saved all the same.
TEST_F(SettingsWindowsTest, ScheduleTheSchedulerRefusesIsReported) {
  ASSERT_TRUE(CreateDirectoryW(BlockedTaskFile().c_str(), nullptr));
  Open();
  CSettingsDialog& s = OpenSettings();
  ChooseSchedule(s, kScheduleDaily);
  SetTime(s, 20, 0);
  Click(Item(s, kSettingsSwitches[2].box.box_id));  // tray on close: on to off
  Click(Item(s, settings_ids::kSave));
  EXPECT_TRUE(s.IsOpen()) << "kept open to try again or cancel";
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0],
            L"These settings could not be saved: the scan schedule (Windows task scheduler). The others were saved.");
  EXPECT_EQ(prompts.captions[0], L"Settings");
  Click(Item(s, settings_ids::kCancel));
  EXPECT_FALSE(s.IsOpen());
  EXPECT_EQ(GetSetting(reg(), kSettingShowInTaskbarOnClose), L"false");
  EXPECT_FALSE(StoredSchedule().has_trigger);
}

TEST_F(SettingsWindowsTest, CleanerWindowChoiceStartsACleanerScan) {
  SetSetting(reg(), kSettingIE, L"false");
  SetSetting(reg(), kSettingFirefox, L"true");
  SetSetting(reg(), kSettingChrome, L"false");
  CScanDialog& w = Open();
  CAdvancedScan& c = w.Cleaner();
  // Escape closes it without storing anything or scanning.
  Click(GetDlgItem(w.hwnd(), main_ids::kCleaner));
  ASSERT_TRUE(c.IsOpen());
  Click(Item(c, kCleanerBrowserBoxTable[1].box_id));
  Key(c.hwnd(), VK_ESCAPE);
  EXPECT_FALSE(c.IsOpen());
  EXPECT_EQ(GetSetting(reg(), kSettingFirefox), L"true");
  EXPECT_EQ(w.ScansStarted(), 0);

  Click(GetDlgItem(w.hwnd(), main_ids::kCleaner));
  ASSERT_TRUE(c.IsOpen());
  for (const CleanerSectionBox& box : kCleanerSectionBoxTable) EXPECT_TRUE(Checked(Item(c, box.box_id)));
  HWND firefox = Item(c, kCleanerBrowserBoxTable[1].box_id);
  HWND cookies = Item(c, kCleanerSectionBoxTable[kFirstInternetBox].box_id);
  EXPECT_TRUE(Checked(firefox));

  // A scan asked for from the tray while the window is open starts nothing.
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayScan, 0);
  EXPECT_EQ(w.ScansStarted(), 0);
  EXPECT_TRUE(c.IsOpen());

  // Only Firefox was on (IE's box, when Wine registers it, is unchecked): without it the
  // internet sections are disabled and unchecked.
  Click(firefox);
  EXPECT_FALSE(Enabled(cookies));
  EXPECT_FALSE(Checked(cookies));
  Click(firefox);
  EXPECT_TRUE(Enabled(cookies));
  EXPECT_FALSE(Checked(cookies));  // back, to be chosen anew

  for (const CleanerSectionBox& box : kCleanerSectionBoxTable) Click(Item(c, box.box_id));
  Click(firefox);
  Click(Item(c, cleaner_ids::kScan));
  EXPECT_TRUE(c.IsOpen());
  EXPECT_EQ(prompts.shown, (std::vector<std::wstring>{L"Please make a selection first!"}));
  EXPECT_EQ(GetSetting(reg(), kSettingFirefox), L"true");  // nothing stored

  Click(Item(c, kCleanerSectionBoxTable[0].label_id));  // Windows Temporary folder, by its name
  Click(Item(c, cleaner_ids::kScan));
  EXPECT_FALSE(c.IsOpen());
  EXPECT_EQ(GetSetting(reg(), kSettingFirefox), L"false");
  EXPECT_EQ(w.engine().BrowserSelection()[1], L"0");
  EXPECT_EQ(w.ScansStarted(), 1);
  EXPECT_EQ(w.engine().ScanKind, 1);
  for (int i = 0; i < kSectionCount; ++i) EXPECT_EQ(c.Selection()[i], i == 13 ? 1 : 0) << i;
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&w] { return !w.ScanProgress().IsOpen(); }));
  if (w.Results().IsOpen()) w.Results().CloseWithoutRepair();
}

}  // namespace orvane_test
