#pragma once
// The settings window's decisions: its controls and places, what it shows when it opens (the
// settings use case's values) and what Save hands back to it.
#include <array>
#include <string>

#include "engine/settings.h"
#include "ui/logic/cleaner_choice.h"
#include "ui/logic/window_place.h"

namespace orvane {

namespace settings_ids {
constexpr int kSave = 1, kCancel = 2;
constexpr int kTitle = 1054, kViewReports = 1052, kCookiesToKeep = 1053, kLanguage = 1039, kScheduleKind = 1040, kTime = 1137;
}  // namespace settings_ids

constexpr int kSettingsWidth = 555;
constexpr int kSettingsHeight = 465;

// A label of its own: the title, the group names and "Time:".
struct SettingsLabel {
  int id;
  Place place;
  const wchar_t* text;
  int points;  // "Arial"
};
extern const SettingsLabel kSettingsLabels[7];

// A check box with its label; the box is 13 x 13 at `box`.
struct SettingsBox {
  int box_id;
  int label_id;
  Place box;
  Place label;
  const wchar_t* text;
};

// The four switches in the order they are saved; `index` is the switch of the settings the
// box shows.
struct SettingsSwitch {
  SettingsSwitchIndex index;
  SettingsBox box;
};
extern const SettingsSwitch kSettingsSwitches[kSettingsSwitchCount];
constexpr int kStartWithWindowsSwitch = kSwitchStartWithWindows;  // shows the start-up entry, not its setting

// The weekday boxes and the bit each stands for in the task's weekday mask (Sunday 0x01 up to
// Saturday 0x40), in the order they appear: Monday first.
struct WeekdayBox {
  int bit;
  SettingsBox box;
};
extern const WeekdayBox kWeekdayBoxes[7];

// In selection order: Internet Explorer, Firefox, Chrome (as SettingsValues::browsers).
extern const SettingsBox kSettingsBrowserBoxes[3];

// The box a label belongs to; 0 for an identifier that is no box label.
int SettingsBoxOfLabel(int label_id);

// Entries of the schedule list; the index is the schedule's kind (none, daily, weekly).
extern const wchar_t* const kScheduleKindTexts[3];
extern const wchar_t kSettingsCaption[];        // "Settings": the window's and its messages'
extern const wchar_t kSettingsSavedText[];      // "Your settings have been successfully saved."

// What the controls show.
struct SettingsForm {
  std::array<bool, kSettingsSwitchCount> switches{};  // in kSettingsSwitches order
  std::array<BoxState, 3> browsers{};  // enabled only where the browser is installed
  int schedule_kind = kScheduleNone;   // list index: 0 none, 1 daily, 2 weekly
  bool time_known = false;             // false: the time picker keeps its own time
  int hour = 0;
  int minute = 0;
  int days = 0;  // weekday mask of the checked weekday boxes
};

// The time picker is enabled for a daily or weekly schedule; the weekday boxes only for a
// weekly one. Their marks stay when they are disabled.
struct ScheduleControls {
  bool time_enabled = false;
  bool weekdays_enabled = false;
};
ScheduleControls ScheduleControlsFor(int schedule_kind);

// Every opening: what the settings hold now (SettingsUseCase::Load), as the controls show it;
// what the scheduler could not answer is told to `notices`.
SettingsForm LoadSettingsForm(SettingsUseCase& settings, NoticeObserver& notices);

// The schedule Save writes: none with zero time, daily without weekdays, weekly with the
// checked weekdays (also none of them).
Schedule ScheduleToWrite(const SettingsForm& form);

// Writes the switches, the browsers, the start-up entry and the schedule, and says which of
// them could not be written.
SettingsSaveResult SaveSettingsForm(const SettingsForm& form, SettingsUseCase& settings, NoticeObserver& notices);

// What the window says after Save: kSettingsSavedText only when every part was written,
// otherwise which parts were not.
std::wstring SettingsSaveText(const SettingsSaveResult& result);

}  // namespace orvane
