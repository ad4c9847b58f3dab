/*
 * Holds the settings window's layout as constant tables of ids, rectangles and texts, and moves
 * values between SettingsUseCase and the form. LoadSettingsForm maps switches through each table
 * entry's index, copies the browsers, and takes the schedule only when it is daily or weekly.
 * SaveSettingsForm reverses the mapping and hands on the use case's result, which SettingsSaveText
 * turns into the message shown. SettingsBoxOfLabel lets a click on a label reach its box.
 */
#include "ui/logic/settings_form.h"

namespace orvane {

namespace {
// The box sits on the middle of its label's line.
constexpr SettingsBox Box(int box_id, int label_id, int x, int y, int label_x, int label_width,
                          const wchar_t* text) {
  // The 13-high box is 4 lower than the 21-high label: (21 − 13) / 2 = 4.
  return {box_id, label_id, {x, y + 4, 13, 13}, {label_x, y, label_width, 21}, text};
}
// Weekday labels sit 20 pixels right of their boxes.
constexpr WeekdayBox Day(int bit, int box_id, int label_id, int x, int y, int label_width, const wchar_t* text) {
  // The label starts at the box's x plus 20.
  return {bit, Box(box_id, label_id, x, y, x + 20, label_width, text)};
}
}  // namespace

const SettingsLabel kSettingsLabels[7] = {
    {1054, {50, 30, 181, 21}, L"SETTINGS", 14},
    {1130, {50, 100, 70, 21}, L"General:", 9},
    {1165, {50, 222, 70, 21}, L"Reports:", 9},
    {1132, {50, 246, 70, 21}, L"Language:", 9},
    // Ends where the schedule list begins, so the two do not overlap.
    {1133, {50, 280, 100, 21}, L"Scan Scheduler:", 9},
    {1135, {280, 280, 50, 21}, L"Time:", 9},
    {1249, {50, 360, 70, 21}, L"Browser:", 9},
};

const SettingsSwitch kSettingsSwitches[kSettingsSwitchCount] = {
    {kSwitchStartWithWindows, Box(1027, 1065, 130, 100, 150, 251, L"Launch Orvane when Windows starts.")},
    {kSwitchScanAtProgramStart,
     Box(1028, 1066, 130, 125, 150, 351, L"Start registry scan at program startup.")},
    {kSwitchTrayOnClose, Box(1029, 1067, 130, 150, 150, 251, L"Minimize Orvane to tray on close.")},
    {kSwitchAutoUpdates, Box(1030, 1068, 130, 175, 150, 251, L"Check for updates automatically.")},
};

// Sunday is bit 0x01 and Monday to Saturday are 0x02 to 0x40, so all seven days make 0x7F.
const WeekdayBox kWeekdayBoxes[7] = {
    Day(0x02, 1141, 1147, 150, 310, 50, L"Monday"),    Day(0x04, 1142, 1148, 220, 310, 50, L"Tuesday"),
    Day(0x08, 1143, 1149, 290, 310, 70, L"Wednesday"), Day(0x10, 1144, 1150, 150, 330, 50, L"Thursday"),
    Day(0x20, 1145, 1151, 220, 330, 50, L"Friday"),    Day(0x40, 1138, 1139, 290, 330, 50, L"Saturday"),
    Day(0x01, 1140, 1146, 360, 330, 50, L"Sunday"),
};

const SettingsBox kSettingsBrowserBoxes[3] = {
    Box(1245, 1246, 130, 360, 150, 100, L"Internet Explorer"),
    Box(1244, 1247, 260, 360, 280, 100, L"Mozilla - Firefox"),
    Box(1243, 1248, 390, 360, 410, 100, L"Google Chrome"),
};

const wchar_t* const kScheduleKindTexts[3] = {L"None", L"Daily", L"Weekly"};
const wchar_t kSettingsCaption[] = L"Settings";
const wchar_t kSettingsSavedText[] = L"Your settings have been successfully saved.";

// Switches are searched first, then weekdays, then browsers; 0 means the label belongs to no box.
int SettingsBoxOfLabel(int label_id) {
  for (const SettingsSwitch& s : kSettingsSwitches)
    if (s.box.label_id == label_id) return s.box.box_id;
  for (const WeekdayBox& d : kWeekdayBoxes)
    if (d.box.label_id == label_id) return d.box.box_id;
  for (const SettingsBox& b : kSettingsBrowserBoxes)
    if (b.label_id == label_id) return b.box_id;
  return 0;
}

ScheduleControls ScheduleControlsFor(int schedule_kind) {
  // Daily and weekly both need the time; only weekly needs the day boxes.
  return {schedule_kind == kScheduleDaily || schedule_kind == kScheduleWeekly, schedule_kind == kScheduleWeekly};
}

SettingsForm LoadSettingsForm(SettingsUseCase& settings, NoticeObserver& notices) {
  const SettingsValues values = settings.Load(notices);
  SettingsForm form;
  for (std::size_t i = 0; i < form.switches.size(); ++i)
    form.switches[i] = values.switches[static_cast<std::size_t>(kSettingsSwitches[i].index)];
  for (std::size_t b = 0; b < form.browsers.size(); ++b)
    form.browsers[b] = {values.browsers[b].chosen, values.browsers[b].installed};

  const int type = values.schedule.type;
  // Any other type leaves the form's defaults, with time_known false.
  if (type == kScheduleDaily || type == kScheduleWeekly) {
    form.schedule_kind = type;
    form.time_known = true;
    form.hour = values.schedule.hour;
    form.minute = values.schedule.minute;
    // Only the seven day bits are kept.
    if (type == kScheduleWeekly) form.days = values.schedule.days & 0x7F;
  }
  return form;
}

Schedule ScheduleToWrite(const SettingsForm& form) {
  switch (form.schedule_kind) {
    case kScheduleDaily:
      // Daily writes no days, so day boxes ticked on the form are not stored.
      return {kScheduleDaily, form.hour, form.minute, 0};
    case kScheduleWeekly:
      return {kScheduleWeekly, form.hour, form.minute, form.days};
    default:
      // Any other kind writes None with time 0:00.
      return {kScheduleNone, 0, 0, 0};
  }
}

SettingsSaveResult SaveSettingsForm(const SettingsForm& form, SettingsUseCase& settings, NoticeObserver& notices) {
  SettingsValues values;
  for (std::size_t i = 0; i < form.switches.size(); ++i)
    values.switches[static_cast<std::size_t>(kSettingsSwitches[i].index)] = form.switches[i];
  // A disabled box keeps what it showed, so a browser installed later keeps its choice.
  for (std::size_t b = 0; b < form.browsers.size(); ++b)
    values.browsers[b] = {form.browsers[b].checked, form.browsers[b].enabled};
  values.schedule = ScheduleToWrite(form);
  return settings.Save(values, notices);
}

std::wstring SettingsSaveText(const SettingsSaveResult& result) {
  if (result.AllSaved()) return kSettingsSavedText;
  // All four parts failed: one sentence without naming them.
  if (result.not_saved.size() == 4) return L"Your settings could not be saved.";
  std::wstring parts;
  // Failed parts are joined with commas in the result's order, e.g. "the browser choice, the scan
  // schedule (Windows task scheduler)".
  for (SettingsPart part : result.not_saved) {
    if (!parts.empty()) parts += L", ";
    switch (part) {
      case SettingsPart::GeneralOptions:
        parts += L"the general options";
        break;
      case SettingsPart::StartWithWindows:
        parts += L"launching Orvane when Windows starts";
        break;
      case SettingsPart::Browsers:
        parts += L"the browser choice";
        break;
      case SettingsPart::Schedule:
        parts += L"the scan schedule (Windows task scheduler)";
        break;
    }
  }
  return L"These settings could not be saved: " + parts + L". The others were saved.";
}

}  // namespace orvane
