#pragma once
// The program's settings as the settings window, the cleaner window and the console use them:
// the four switches (starting with Windows among them), the browsers the internet sections
// clean, the scan schedule, and the hosts whose cookies the cleaners keep.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/notice_observer.h"
#include "core/schedule.h"  // Schedule, ScheduledTaskDescription, kSchedule...
#include "platform/ports.h"

namespace orvane {

// The switches, in the order the settings window shows and saves them.
enum SettingsSwitchIndex : int {
  kSwitchStartWithWindows = 0,  // read from the start-up entry itself, not from its setting
  kSwitchScanAtProgramStart = 1,
  kSwitchTrayOnClose = 2,
  kSwitchAutoUpdates = 3,
};
constexpr std::size_t kSettingsSwitchCount = 4;

struct BrowserChoice {
  bool chosen = false;     // its switch is "true"
  bool installed = false;  // registered on the machine
};

struct SettingsValues {
  std::array<bool, kSettingsSwitchCount> switches{};
  std::array<BrowserChoice, 3> browsers{};  // selection order: Internet Explorer, Firefox, Chrome
  Schedule schedule;                        // type kScheduleNone when no active schedule is set
};

// The parts of the settings that Save writes separately, in the order it writes them; each
// may fail while the others are written.
enum class SettingsPart : std::uint8_t {
  GeneralOptions,    // starting a scan at program start, the tray on close, automatic updates
  StartWithWindows,  // its setting and the start-up entry
  Browsers,          // the browsers' choices
  Schedule,          // the scheduled scan in the Windows task scheduler
};

struct SettingsSaveResult {
  std::vector<SettingsPart> not_saved;  // in the order above
  bool AllSaved() const { return not_saved.empty(); }
};

class SettingsUseCase {
 public:
  // The task is the engine's description of the scheduled scan; it must outlive this object.
  SettingsUseCase(const Ports& ports, const ScheduledTaskDescription& task) : ports_(ports), task_(task) {}

  // Writes the first-run values the settings window relies on where they are missing, then
  // reads the switches, the browsers, the start-up entry and the schedule. What the scheduler
  // could not answer is told to `notices`.
  SettingsValues Load(NoticeObserver& notices);
  // Writes the switches, the browsers' choices (not whether they are installed), the start-up
  // entry and the schedule, each part whatever became of the others, and says which parts
  // could not be written; the scheduler's failure is told to `notices` too.
  SettingsSaveResult Save(const SettingsValues& values, NoticeObserver& notices);

  // The first-run values where they are missing, as the main window starts.
  void ApplyFirstRunDefaults();
  // Whether the switch's setting is "true" (start with Windows: the setting, not the entry).
  bool IsSwitchOn(SettingsSwitchIndex which) const;
  // The tray menu's choice: writes the start-up entry (or deletes it) and the setting.
  void SetStartWithWindows(bool on);

  // The browsers as the cleaner window opens with them.
  std::array<BrowserChoice, 3> Browsers() const;
  // Stores the browsers' choices ("true" or "false").
  void StoreBrowserChoices(const std::array<bool, 3>& chosen);
  // The selection handed to scans and repairs: "1" for a chosen browser, "0" otherwise.
  std::vector<std::wstring> BrowserSelection() const;

  // The hosts whose cookies the cleaners keep, normalized.
  std::vector<std::wstring> CookieKeepList() const;
  void SetCookieKeepList(const std::vector<std::wstring>& hosts);
  // The host as the list holds it (trimmed, lower case, no leading dots); "" for a text that
  // is no host name.
  static std::wstring CookieHost(const std::wstring& text);
  // Normalized hosts, each once, in the order given; what is no host name is left out.
  static std::vector<std::wstring> CookieHosts(const std::vector<std::wstring>& texts);

 private:
  Ports ports_;
  const ScheduledTaskDescription& task_;
};

}  // namespace orvane
