/*
 * Holds the cleaner window's box tables and the state of its nine section boxes and three browser
 * boxes. Open resets the boxes from the browser flags, SetSection and SetBrowser apply clicks, and
 * each browser change reruns ApplyBrowserRule, which disables or re-enables the internet sections
 * together. Scan turns the checked section boxes into a selection indexed by section number and
 * keeps it only when at least one is chosen. OpenCleanerChoice and StoreBrowserChoice carry the
 * browser flags between SettingsUseCase and the window.
 */
#include "ui/logic/cleaner_choice.h"


namespace orvane {

namespace {
constexpr CleanerSectionBox Box(int section, int box_id, int label_id, const wchar_t* text) {
  int k = section - kRegistrySectionCount;
  // Boxes 0 to 3 fill the first column from y 185 in steps of 20. In the second column, k % 5 puts
  // k 5 to 8 at y 185 to 245 and k 4 below them at 265.
  int x = k < 4 ? 50 : 280;
  int y = k < 4 ? 185 + 20 * k : 185 + 20 * (k % 5);
  // 200 wide rather than 160: the longest name, "Internet surfing activity cache", is cut at
  // 160 where a wider font stands in for Arial.
  return {section, box_id, label_id, {x, y, 13, 13}, {x + 20, y - 2, 200, 21}, text};
}
}  // namespace

const CleanerSectionBox kCleanerSectionBoxTable[kCleanerSectionBoxes] = {
    Box(13, 1174, 1183, L"Windows Temporary folder"),
    Box(14, 1175, 1184, L"Windows Log files"),
    Box(15, 1176, 1185, L"Temporary files"),
    Box(16, 1177, 1186, L"Empty Recycling Bin"),
    Box(17, 1178, 1187, L"Internet Cookies"),
    Box(18, 1179, 1188, L"Browser History"),
    Box(19, 1192, 1193, L"Internet surfing activity cache"),
    Box(20, 1180, 1189, L"Typed URL list"),
    Box(21, 1182, 1191, L"Auto complete list"),
};

// Each box sits on the middle of its label's line; Chrome's label is as wide as the others.
const CleanerBrowserBox kCleanerBrowserBoxTable[3] = {
    {1245, 1246, {110, 129, 13, 13}, {130, 125, 100, 21}, L"Internet Explorer"},
    {1244, 1247, {230, 129, 13, 13}, {250, 125, 100, 21}, L"Mozilla - Firefox"},
    {1243, 1248, {350, 129, 13, 13}, {370, 125, 100, 21}, L"Google Chrome"},
};

const wchar_t kChooseASectionText[] = L"Please make a selection first!";

void CleanerChoice::Open(const std::array<bool, 3>& installed, const std::array<bool, 3>& setting_on) {
  // Every section box is reset to checked and enabled first, so the rule that follows can disable
  // the internet boxes again when no browser is on.
  for (BoxState& box : sections_) box = {true, true};
  for (std::size_t b = 0; b < browsers_.size(); ++b) browsers_[b] = {setting_on[b], installed[b]};
  // This flag must match the freshly enabled boxes, because ApplyBrowserRule acts only when its
  // result differs from it.
  internet_disabled_ = false;
  ApplyBrowserRule();
}

void CleanerChoice::SetSection(int k, bool checked) {
  BoxState& box = sections_.at(static_cast<std::size_t>(k));
  // Section uses at(), so a k outside 0 to 8 throws std::out_of_range instead of writing
  // elsewhere.
  if (box.enabled) box.checked = checked;
}

void CleanerChoice::SetBrowser(int b, bool checked) {
  BoxState& box = browsers_.at(static_cast<std::size_t>(b));
  if (!box.enabled) return;
  box.checked = checked;
  ApplyBrowserRule();
}

void CleanerChoice::ApplyBrowserRule() {
  bool any = false;
  for (const BoxState& b : browsers_) any = any || b.checked;
  // The rule acts only on a change. For example, unchecking the last checked browser gives any
  // false while the boxes are enabled, so boxes 4 to 8 become unchecked and disabled. Checking one
  // browser again enables them but leaves them unchecked.
  if (any == !internet_disabled_) return;  // no change of state
  for (int k = kFirstInternetBox; k < kCleanerSectionBoxes; ++k)
    sections_[static_cast<std::size_t>(k)] = {false, any};
  internet_disabled_ = !any;
}

CleanerScan CleanerChoice::Scan() {
  CleanerScan scan;
  for (int k = 0; k < kCleanerSectionBoxes; ++k) {
    bool chosen = sections_[static_cast<std::size_t>(k)].checked;
    // Entries 0 to kRegistrySectionCount - 1 stay 0. Box k lands at kRegistrySectionCount + k, so
    // box 0 fills entry 13.
    scan.selection[static_cast<std::size_t>(kRegistrySectionCount + k)] = chosen ? 1 : 0;
    scan.accepted = scan.accepted || chosen;
  }
  for (std::size_t b = 0; b < browsers_.size(); ++b) scan.browsers[b] = browsers_[b].checked;
  // A refused scan, with no box checked, leaves the previous selection in place.
  if (scan.accepted) last_selection_ = scan.selection;
  return scan;
}

void OpenCleanerChoice(CleanerChoice& choice, SettingsUseCase& settings) {
  std::array<bool, 3> installed{}, on{};
  const std::array<BrowserChoice, 3> browsers = settings.Browsers();
  // The three browsers are copied in the fixed order that both the table and Open index by.
  for (std::size_t b = 0; b < 3; ++b) {
    installed[b] = browsers[b].installed;
    on[b] = browsers[b].chosen;
  }
  choice.Open(installed, on);
}

void StoreBrowserChoice(const CleanerScan& scan, SettingsUseCase& settings) {
  // A refused scan writes nothing, so the stored switches keep their earlier values.
  if (scan.accepted) settings.StoreBrowserChoices(scan.browsers);
}

}  // namespace orvane
