#pragma once
// The internet and junk cleaner window's decisions: its nine section boxes and three browser
// boxes, the rule that ties the internet sections to the browsers, and what Scan stores.
#include <array>
#include <cstdint>
#include <string>

#include "engine/settings.h"
#include "scan/sections.h"
#include "ui/logic/window_place.h"

namespace orvane {

constexpr int kCleanerSectionBoxes = kSectionCount - kRegistrySectionCount;  // sections 13 to 21
constexpr int kFirstInternetBox = 4;                                           // section 17

struct CleanerSectionBox {
  int section;
  int box_id;
  int label_id;
  Place box;    // 13 x 13
  Place label;  // 20 pixels right of the box, 2 higher
  const wchar_t* label_text;  // the section's window label; also its tip
};
// In section order; the second column shows 18 to 21 and then 17.
extern const CleanerSectionBox kCleanerSectionBoxTable[kCleanerSectionBoxes];

struct CleanerBrowserBox {
  int box_id;
  int label_id;
  Place box;
  Place label;
  const wchar_t* label_text;
};
// In selection order: Internet Explorer, Firefox, Chrome (as SettingsUseCase::Browsers).
extern const CleanerBrowserBox kCleanerBrowserBoxTable[3];

extern const wchar_t kChooseASectionText[];  // "Please make a selection first!"

struct BoxState {
  bool checked = false;
  bool enabled = true;
  bool operator==(const BoxState& o) const { return checked == o.checked && enabled == o.enabled; }
};

using CleanerSelection = std::array<std::int32_t, kSectionCount>;  // 1 chosen, 0 not; 0 to 12 always 0

struct CleanerScan {
  bool accepted = false;  // false: show kChooseASectionText, store nothing, stay open
  CleanerSelection selection{};
  std::array<bool, 3> browsers{};  // the settings to store: "true" or "false"
};

class CleanerChoice {
 public:
  // Every opening: all nine section boxes checked; each browser box enabled when the browser
  // is installed and checked when its setting is on (also when it is not installed); then
  // the browser rule.
  void Open(const std::array<bool, 3>& installed, const std::array<bool, 3>& setting_on);
  // A click on a box (k: 0 to 8, b: 0 to 2); clicks on disabled boxes change nothing.
  void SetSection(int k, bool checked);
  void SetBrowser(int b, bool checked);

  BoxState Section(int k) const { return sections_.at(static_cast<std::size_t>(k)); }
  BoxState Browser(int b) const { return browsers_.at(static_cast<std::size_t>(b)); }

  // The Scan button. An accepted scan becomes the last selection; a refused one and a
  // cancelled window leave it as it was.
  CleanerScan Scan();
  const CleanerSelection& last_selection() const { return last_selection_; }

 private:
  // Without a browser the internet sections have nothing to clean: their boxes are disabled
  // and unchecked; the first browser checked again enables them, still unchecked, so that
  // the user chooses them anew.
  void ApplyBrowserRule();

  std::array<BoxState, kCleanerSectionBoxes> sections_{};
  std::array<BoxState, 3> browsers_{};
  bool internet_disabled_ = false;
  CleanerSelection last_selection_{};
};

// Opening and storing through the settings: installed browsers and their switches, and the
// three switches written back ("true" or "false") after an accepted scan.
void OpenCleanerChoice(CleanerChoice& choice, SettingsUseCase& settings);
void StoreBrowserChoice(const CleanerScan& scan, SettingsUseCase& settings);

}  // namespace orvane
