/*
 * Builds the settings dialog from the settings-form tables and moves values between its controls
 * and a SettingsForm. Build creates the labels, the check boxes with their labels, two link
 * buttons, the language and schedule lists and the time picker. It then loads the stored settings
 * through LoadSettingsForm and shows them with Show. FormFromControls reads the controls back into
 * a form, and Save passes that form to SaveSettingsForm. The weekday boxes and the time picker are
 * enabled by the schedule kind whenever Show runs or the schedule list's selection changes.
 */
#include "ui/windows/settings_window.h"

#include <commctrl.h>

#include "ui/controls/skin_art.h"
#include "ui/controls/skin_palette.h"
#include "ui/logic/window_places.h"
#include "ui/windows/cookie_keep_window.h"

namespace orvane {
namespace {

constexpr COLORREF kLinkBlue = RGB(0, 0, 255);
constexpr int kListDropHeight = 120;  // the list's own height plus its drop-down part

// Turns a Place's x, y, width and height into the PixelRect that Place and AddLabel take.
PixelRect At(const orvane::Place& p) { return {p.x, p.y, p.width, p.height}; }

}  // namespace

bool CSettingsDialog::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, kSettingsCaption, kSettingsWidth, kSettingsHeight, kSettingsHeight,
                           std::move(closed));
}

CXColorStatic& CSettingsDialog::AddBox(const SettingsBox& box, bool checked) {
  auto check = std::make_unique<CCheckBox>();
  // Every box draws from the shared check_strip_, so the strip must exist before the first AddBox.
  // boxes_ keeps each control alive as long as the dialog.
  check->Create(hwnd(), box.box_id, Place(At(box.box)), L"", check_strip_.get(), Px(13), checked);
  boxes_.push_back(std::move(check));
  // The label is returned so that callers can gather a group for FitLabels.
  return AddLabel(box.label_id, At(box.label), box.text, L"Arial", 8, FW_NORMAL, RGB(0, 0, 0));
}

void CSettingsDialog::FitLabels(const std::vector<CXColorStatic*>& group) {
  // Where the screen's Arial runs wider, the whole group takes a smaller size, so that no
  // text is cut and the group keeps one look.
  bool fits = true;
  // Once one label fails, fits stays false and the && skips TextFits for the labels after it.
  for (CXColorStatic* label : group) fits = fits && label->TextFits();
  if (!fits)
    for (CXColorStatic* label : group) label->SetFont(L"Arial", 7, FW_NORMAL);
}

void CSettingsDialog::Build() {
  using namespace settings_ids;
  // Registers the date-and-time picker class that the CreateWindowExW with DATETIMEPICK_CLASSW
  // needs further down.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_DATE_CLASSES};
  InitCommonControlsEx(&controls);
  // Emptied so that a second build does not keep the check boxes of the first.
  boxes_.clear();
  SetBackground(settings_places::kHeaderHeight,
                {std::begin(settings_places::kPanels), std::end(settings_places::kPanels)}, {});
  // The strip is sized Px(13), the same size AddBox gives each check box.
  check_strip_ = skin::MakeCheckStrip(Px(13));
  list_font_.reset(MakeFont(L"Arial", 8, FW_NORMAL));

  for (const SettingsLabel& l : kSettingsLabels)
    AddLabel(l.id, At(l.place), l.text, L"Arial", l.points, FW_NORMAL, skin::kTitleBlue);
  std::vector<CXColorStatic*> switch_labels;
  // Every switch starts unchecked. Show sets the stored states once all controls exist.
  for (const SettingsSwitch& s : kSettingsSwitches) switch_labels.push_back(&AddBox(s.box, false));
  FitLabels(switch_labels);

  // Links: blue text on the panel. Wider than the list below the first, so that the text
  // stays whole where a wider font stands in for Arial.
  auto add_link = [this](int id, const PixelRect& place, const wchar_t* text) {
    CBitmapButtonEx& link = AddButton(id, place, text);
    RECT r = Place(place);
    link.SetBitmaps(RGB(255, 0, 0),
                    skin::MakeButtonImages(ButtonArt::Text, r.right - r.left, r.bottom - r.top, RGB(255, 0, 0)));
    link.SetFont(L"Arial", 8, FW_NORMAL, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    link.SetTextColor(kLinkBlue);
    // The text starts Px(5) in from the button's left edge and fills the rest of its height.
    link.SetTextBox({Px(5), 0, r.right - r.left, r.bottom - r.top});
  };
  add_link(kViewReports, settings_places::kViewReports, L"View scan reports");
  // The hosts whose cookies the browser sections keep.
  add_link(kCookiesToKeep, settings_places::kCookiesToKeep, L"Cookies to keep...");

  auto add_list = [this](int id, const PixelRect& place) {
    // A drop-down list's window height includes its open list, so kListDropHeight replaces the
    // place's own height here.
    RECT p = Place({place.x, place.y, place.w, kListDropHeight});
    HWND list = CreateWindowExW(0, WC_COMBOBOXW, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST,
                                p.left, p.top, p.right - p.left, p.bottom - p.top, hwnd(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // list_font_ belongs to the dialog, so the font handle stays valid for as long as the lists
    // use it.
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(list_font_.get()), TRUE);
    return list;
  };
  language_list_ = add_list(kLanguage, settings_places::kLanguage);
  SendMessageW(language_list_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"English"));
  // The only language, selected at index 0.
  SendMessageW(language_list_, CB_SETCURSEL, 0, 0);
  schedule_list_ = add_list(kScheduleKind, settings_places::kScheduleKind);
  // Left with no selection here; Show selects the stored kind.
  for (const wchar_t* text : kScheduleKindTexts)
    SendMessageW(schedule_list_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));

  RECT t = Place(settings_places::kTime);
  time_picker_ = CreateWindowExW(0, DATETIMEPICK_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_UPDOWN |
                                                                     DTS_TIMEFORMAT,
                                 t.left, t.top, t.right - t.left, t.bottom - t.top, hwnd(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTime)), GetModuleHandleW(nullptr),
                                 nullptr);
  SendMessageW(time_picker_, WM_SETFONT, reinterpret_cast<WPARAM>(list_font_.get()), TRUE);
  // 24-hour hours and minutes, for example 07:30.
  SendMessageW(time_picker_, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH:mm"));

  std::vector<CXColorStatic*> weekday_labels, browser_labels;
  for (const WeekdayBox& d : kWeekdayBoxes) weekday_labels.push_back(&AddBox(d.box, false));
  for (const SettingsBox& b : kSettingsBrowserBoxes) browser_labels.push_back(&AddBox(b, false));
  FitLabels(weekday_labels);
  FitLabels(browser_labels);
  CBitmapButtonEx& save = AddButton(kSave, settings_places::kSave, L"Save");
  AddButton(kCancel, settings_places::kCancel, L"Cancel");

  // Runs last, because Show finds the boxes by id and needs every control to exist already.
  Show(LoadSettingsForm(engine_.Settings(), scheduler_notices_));
  SetFocus(save.hwnd());
}

void CSettingsDialog::Show(const SettingsForm& form) {
  auto set_box = [this](int id, bool checked, bool enabled) {
    HWND box = GetDlgItem(hwnd(), id);
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableWindow(box, enabled ? TRUE : FALSE);
  };
  // The form's switch array and kSettingsSwitches share one order, so entry i of the form belongs
  // to box i.
  for (std::size_t i = 0; i < form.switches.size(); ++i) set_box(kSettingsSwitches[i].box.box_id, form.switches[i], true);
  for (std::size_t b = 0; b < form.browsers.size(); ++b)
    set_box(kSettingsBrowserBoxes[b].box_id, form.browsers[b].checked, form.browsers[b].enabled);
  // A day is checked when its bit is set in form.days. With a bit of 4 and days of 6, 6 & 4 is 4,
  // so the box is checked.
  for (const WeekdayBox& d : kWeekdayBoxes) set_box(d.box.box_id, (form.days & d.bit) != 0, true);
  // The schedule kind doubles as the list index, matching the order in which kScheduleKindTexts
  // were added.
  SendMessageW(schedule_list_, CB_SETCURSEL, static_cast<WPARAM>(form.schedule_kind), 0);
  // With no stored time, the picker keeps the time it already shows.
  if (form.time_known) {
    // Today's date at the stored time.
    SYSTEMTIME time;
    GetLocalTime(&time);
    time.wHour = static_cast<WORD>(form.hour);
    time.wMinute = static_cast<WORD>(form.minute);
    time.wSecond = 0;
    time.wMilliseconds = 0;
    SendMessageW(time_picker_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
  }
  // Runs after the list selection is set, because it reads that selection back.
  ApplyScheduleControls();
}

SettingsForm CSettingsDialog::FormFromControls() const {
  auto checked = [this](int id) { return SendMessageW(GetDlgItem(hwnd(), id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
  SettingsForm form;
  for (std::size_t i = 0; i < form.switches.size(); ++i) form.switches[i] = checked(kSettingsSwitches[i].box.box_id);
  for (std::size_t b = 0; b < form.browsers.size(); ++b) {
    const int id = kSettingsBrowserBoxes[b].box_id;
    // The enabled state is read back from the control, so the saved form keeps what Show set.
    form.browsers[b] = {checked(id), IsWindowEnabled(GetDlgItem(hwnd(), id)) != FALSE};
  }
  for (const WeekdayBox& d : kWeekdayBoxes)
    if (checked(d.box.box_id)) form.days |= d.bit;
  const LRESULT kind = SendMessageW(schedule_list_, CB_GETCURSEL, 0, 0);
  // No selection (CB_ERR) counts as kScheduleNone.
  form.schedule_kind = kind == CB_ERR ? kScheduleNone : static_cast<int>(kind);
  SYSTEMTIME time{};
  // Only a time the picker reports as valid is copied. Otherwise the time fields stay as
  // SettingsForm's default leaves them.
  if (SendMessageW(time_picker_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) == GDT_VALID) {
    form.time_known = true;
    form.hour = time.wHour;
    form.minute = time.wMinute;
  }
  return form;
}

void CSettingsDialog::ApplyScheduleControls() {
  const LRESULT kind = SendMessageW(schedule_list_, CB_GETCURSEL, 0, 0);
  // The same CB_ERR rule as FormFromControls, so enabling follows the kind that would be saved.
  const ScheduleControls enabled = ScheduleControlsFor(kind == CB_ERR ? kScheduleNone : static_cast<int>(kind));
  EnableWindow(time_picker_, enabled.time_enabled ? TRUE : FALSE);
  for (const WeekdayBox& d : kWeekdayBoxes)
    EnableWindow(GetDlgItem(hwnd(), d.box.box_id), enabled.weekdays_enabled ? TRUE : FALSE);
}

void CSettingsDialog::Save() {
  // scheduler_notices_ takes the scheduler's messages silently, so the only thing the user sees is
  // the text chosen below.
  const SettingsSaveResult saved = SaveSettingsForm(FormFromControls(), engine_.Settings(), scheduler_notices_);
  if (!saved.AllSaved()) {
    // The window stays open with what the user chose, to try again or cancel.
    Prompt(SettingsSaveText(saved), MB_OK | MB_ICONWARNING, kSettingsCaption);
    return;
  }
  Prompt(kSettingsSavedText, MB_OK | MB_ICONEXCLAMATION, kSettingsCaption);
  // The window closes only when every part was saved.
  EndWith(IDOK);
}

void CSettingsDialog::OnCommand(int id) {
  using namespace settings_ids;
  switch (id) {
    case kSave:
      Save();
      return;
    case kCancel:
      EndWith(IDCANCEL);
      return;
    case kViewReports:
      engine_.Report().OpenFolder();
      return;
    case kCookiesToKeep:
      EditCookieKeepList(hwnd(), engine_.Settings());
      return;
  }
  // A press on a box's label toggles the box, as with a standard check box.
  if (const int box = SettingsBoxOfLabel(id)) SendMessageW(GetDlgItem(hwnd(), box), BM_CLICK, 0, 0);
}

LRESULT CSettingsDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  // The schedule list's change arrives as WM_COMMAND with CBN_SELCHANGE in the high word. It is
  // caught here because OnCommand receives only the id.
  if (msg == WM_COMMAND && LOWORD(wparam) == settings_ids::kScheduleKind && HIWORD(wparam) == CBN_SELCHANGE) {
    ApplyScheduleControls();
    return 0;
  }
  return CFlowDialog::Handle(msg, wparam, lparam);
}

}  // namespace orvane
