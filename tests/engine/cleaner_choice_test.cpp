// The internet and junk cleaner window: its boxes, the browser rule and what Scan stores.
#include <gtest/gtest.h>

#include "core/browser_selection.h"
#include "core/settings.h"
#include "support/engine_test.h"
#include "support/fixtures.h"
#include "support/reg_file.h"
#include "ui/logic/cleaner_choice.h"

namespace orvane_test {
using namespace orvane;

namespace {
// Three flags, one for each browser box in box order; the tests pass them as the installed and
// switched-on arrays given to Open.
constexpr std::array<bool, 3> kAll = {true, true, true};
constexpr std::array<bool, 3> kNone = {false, false, false};

// Gathers the checked flag of every section box in box order, so a whole window state can be
// compared as one vector.
std::vector<bool> Checks(const CleanerChoice& c) {
  std::vector<bool> checks;
  for (int k = 0; k < kCleanerSectionBoxes; ++k) checks.push_back(c.Section(k).checked);
  return checks;
}
// Gathers the enabled flag of every section box in box order, the same way as Checks.
std::vector<bool> Enabled(const CleanerChoice& c) {
  std::vector<bool> enabled;
  for (int k = 0; k < kCleanerSectionBoxes; ++k) enabled.push_back(c.Section(k).enabled);
  return enabled;
}
// Nine entries, one for each section box. The table test maps box k to section 13 + k, so
// kJunkOnly keeps sections 13–16 and leaves the five boxes for sections 17–21 off; those five
// follow the browser boxes.
const std::vector<bool> kAllNine(9, true);
const std::vector<bool> kJunkOnly = {true, true, true, true, false, false, false, false, false};
}  // namespace

// Every box is 13 by 13 at (x, y), and its label starts 20 to the right and 2 higher, 200 by 21.
// For k = 4 that is a box at (280, 265) and a label at (300, 263). The label text comes from the
// section list, so the window cannot show a name other than the section's own.
TEST(CleanerChoice, BoxTableMatchesTheSectionsAndTheirPlaces) {
  const struct {
    int k, section, box_id, label_id, x, y;
  } cases[] = {{0, 13, 1174, 1183, 50, 185}, {3, 16, 1177, 1186, 50, 245}, {4, 17, 1178, 1187, 280, 265},
               {5, 18, 1179, 1188, 280, 185}, {6, 19, 1192, 1193, 280, 205}, {8, 21, 1182, 1191, 280, 245}};
  for (const auto& c : cases) {
    const CleanerSectionBox& box = kCleanerSectionBoxTable[c.k];
    EXPECT_EQ(box.section, c.section);
    EXPECT_EQ(box.box_id, c.box_id);
    EXPECT_EQ(box.label_id, c.label_id);
    EXPECT_EQ(box.box, (Place{c.x, c.y, 13, 13}));
    EXPECT_EQ(box.label, (Place{c.x + 20, c.y - 2, 200, 21}));
    EXPECT_STREQ(box.label_text, SectionAt(c.section).window_label);
  }
}

// Open checks every box whose section is available. Boxes 4–8 stay checked and enabled as long as
// any browser is on, even if only one of them is on. With none on, only the four junk boxes are
// checked and enabled.
TEST(CleanerChoice, OpeningChecksEverySectionAndTakesTheBrowsersFromTheSettings) {
  const struct {
    std::array<bool, 3> installed, on;
    std::vector<bool> checks, enabled;
  } cases[] = {
      {kAll, kAll, kAllNine, kAllNine},
      {kAll, {false, true, false}, kAllNine, kAllNine},
      {kAll, kNone, kJunkOnly, kJunkOnly},
      // Not installed but switched on: shown checked (and disabled), so the sections stay open.
      {{true, false, true}, {false, true, false}, kAllNine, kAllNine},
  };
  for (const auto& c : cases) {
    CleanerChoice choice;
    choice.Open(c.installed, c.on);
    EXPECT_EQ(Checks(choice), c.checks);
    EXPECT_EQ(Enabled(choice), c.enabled);
    // BoxState is {checked, enabled}: a browser box shows its setting as checked and whether it is
    // installed as enabled.
    for (int b = 0; b < 3; ++b) EXPECT_EQ(choice.Browser(b), (BoxState{c.on[b], c.installed[b]}));
  }
}

// Turning off the only browser that is on unchecks and disables boxes 4–8. Box 6 was checked
// before that, yet turning a browser back on only enables the boxes and leaves them all unchecked.
// A further browser does not check them again.
TEST(CleanerChoice, WithoutABrowserTheInternetSectionsAreOffAndComeBackUnchecked) {
  CleanerChoice choice;
  choice.Open(kAll, {true, false, false});
  choice.SetSection(5, false);  // Browser History off
  choice.SetBrowser(0, false);
  EXPECT_EQ(Checks(choice), kJunkOnly);
  EXPECT_EQ(Enabled(choice), kJunkOnly);
  choice.SetSection(6, true);  // a disabled box takes no click
  EXPECT_FALSE(choice.Section(6).checked);
  choice.SetBrowser(2, true);  // enabled again, unchecked
  EXPECT_EQ(Checks(choice), kJunkOnly);
  EXPECT_EQ(Enabled(choice), kAllNine);
  choice.SetBrowser(1, true);  // a second browser changes nothing of the sections
  EXPECT_FALSE(choice.Section(5).checked);
}

// Browser 1 is switched on but not installed, so its box is disabled. SetBrowser ignores the
// click, and Scan still reports the browser as on, so storing the choice keeps its setting.
TEST(CleanerChoice, ABrowserThatIsNotInstalledTakesNoClick) {
  CleanerChoice choice;
  choice.Open({true, false, true}, {false, true, false});
  choice.SetBrowser(1, false);
  EXPECT_EQ(choice.Browser(1), (BoxState{true, false}));
  EXPECT_TRUE(choice.Scan().browsers[1]);  // written "true" again
}

// Scan is accepted only when at least one section box is checked. Reopening the window checks all
// nine boxes again, but a refused scan leaves last_selection as it was.
TEST(CleanerChoice, ScanNeedsASectionAndKeepsTheLastAcceptedSelection) {
  CleanerChoice choice;
  choice.Open(kAll, kAll);
  choice.SetSection(1, false);
  CleanerScan first = choice.Scan();
  ASSERT_TRUE(first.accepted);
  // Box 1 (section 14) is off, so the selection is 1 for sections 13 and 15–21 and 0 for sections
  // 0–12, which this window never selects.
  for (int s = 0; s < kSectionCount; ++s) EXPECT_EQ(first.selection[s], s >= 13 && s != 14 ? 1 : 0) << s;
  EXPECT_EQ(choice.last_selection(), first.selection);

  choice.Open(kAll, kAll);  // opened again: all nine checked, the last selection unchanged
  for (int k = 0; k < kCleanerSectionBoxes; ++k) choice.SetSection(k, false);
  CleanerScan refused = choice.Scan();
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(choice.last_selection(), first.selection);
  EXPECT_STREQ(kChooseASectionText, L"Please make a selection first!");
}

// The fields are built in declaration order, so task already exists when settings is built from
// the engine ports and task.
class CleanerSettingsTest : public EngineTest {
 protected:
  ScheduledTaskDescription task;
  SettingsUseCase settings{ports, task};
};

// The browser settings are stored as text and only the exact text "true" turns a browser on. Only
// browser 1 gets a key under StartMenuInternet here, and it is the only one that reads as
// installed.
TEST_F(CleanerSettingsTest, OpensFromTheSettingsAndStoresOnlyAnAcceptedChoice) {
  SetSetting(reg(), kSettingIE, L"false");
  SetSetting(reg(), kSettingFirefox, L"true");
  SetSetting(reg(), kSettingChrome, L"True");  // only the exact text "true" is on
  RegistrySeeder seeder{reg()};
  RegFile firefox;
  firefox.keys.push_back(RegFileKey{kHkeyLocalMachine, L"Software\\Clients\\StartMenuInternet\\FIREFOX.EXE", false, {}});
  seeder.Apply(firefox);

  CleanerChoice choice;
  // Takes both the switched-on flags and the installed state through the settings use case.
  OpenCleanerChoice(choice, settings);
  EXPECT_EQ(choice.Browser(0), (BoxState{false, false}));
  EXPECT_EQ(choice.Browser(1), (BoxState{true, true}));
  EXPECT_EQ(choice.Browser(2), (BoxState{false, false}));

  // With every box off the scan is refused, so StoreBrowserChoice writes nothing, not even browser
  // 1 being turned off; Chrome's "True" also stays as written.
  for (int k = 0; k < kCleanerSectionBoxes; ++k) choice.SetSection(k, false);
  choice.SetBrowser(1, false);
  StoreBrowserChoice(choice.Scan(), settings);  // refused: nothing stored
  EXPECT_EQ(GetSetting(reg(), kSettingFirefox), L"true");
  EXPECT_EQ(GetSetting(reg(), kSettingChrome), L"True");

  // One checked box makes the scan accepted. All three browser settings are then written as
  // "false", which replaces Chrome's "True" as well.
  choice.SetSection(0, true);
  StoreBrowserChoice(choice.Scan(), settings);
  EXPECT_EQ(GetSetting(reg(), kSettingIE), L"false");
  EXPECT_EQ(GetSetting(reg(), kSettingFirefox), L"false");
  EXPECT_EQ(GetSetting(reg(), kSettingChrome), L"false");
}

}  // namespace orvane_test
