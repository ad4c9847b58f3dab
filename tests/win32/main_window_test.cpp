// The main window in this process, driven with window messages as a user would: clicks, keys
// and tray commands, with its controls read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "scan/scan_pacing.h"
#include "platform/win32/scoped_win.h"
#include "support/accessible_probe.h"
#include "support/fixtures.h"
#include "support/test_env.h"
#include "support/window_driver.h"
#include "ui/logic/main_window_layout.h"
#include "ui/windows/main_window.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Resets the shared test environment both before and after each test, so registry settings and
// other state written by one test never reach the next.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() { TestEnv::Get().Reset(); }
  ~MainWindowTest() override { TestEnv::Get().Reset(); }

  // Builds the window with no scan pacing and with prompts that are recorded, not shown. The
  // connection lambda reads `connected` each time it runs, so a test can change it after opening.
  // The 200 ms pump lets the creation and first paint messages run.
  CScanDialog& Open(bool start_scan = false) {
    MainWindowOptions options;
    options.start_scan = start_scan;
    options.pacing = &pacing;
    options.prompts = &prompts;
    options.connected = [this] { return connected; };
    window = std::make_unique<CScanDialog>(options);
    EXPECT_TRUE(window->Create());
    Pump(window->hwnd(), 200);
    return *window;
  }
  HWND Item(int id) { return GetDlgItem(window->hwnd(), id); }
  std::wstring Setting(const wchar_t* name) { return GetSetting(TestEnv::Get().registry(), name); }
  // Requires both conditions: the progress view is gone from this window and the engine's scan has
  // stopped. Either one alone could hold while the other is still pending.
  bool WaitForScanEnd() {
    return PumpUntil(window->hwnd(), [this] { return !window->ScanShownHere() && !window->engine().Scan().IsRunning(); });
  }

  NoPacing pacing;
  // Every message the window would show is appended to `shown`, in order, so tests compare whole
  // lists.
  RecordingPrompts prompts;
  // False by default, so Update reports that there is no internet connection.
  bool connected = false;
  std::unique_ptr<CScanDialog> window;
};

}  // namespace

// A fresh registry makes the window write its default settings. Only the registry sections start
// checked, visible and enabled; the rest are unchecked and hidden.
TEST_F(MainWindowTest, FirstRunAppliesTheDefaultsAndShowsAHealthyMachine) {
  CScanDialog& w = Open();
  EXPECT_EQ(TextOf(w.hwnd()), L"Orvane");
  RECT rc;
  GetClientRect(w.hwnd(), &rc);
  // The client area is the layout's size constants scaled to the screen DPI.
  EXPECT_EQ(rc.right, Scaled(kMainWidth, ScreenDpi()));
  EXPECT_EQ(rc.bottom, Scaled(kMainHeight, ScreenDpi()));
  EXPECT_EQ(Setting(kSettingStartWithWindows), L"true");
  EXPECT_EQ(Setting(kSettingStartScanAtProgramStartup), L"false");
  EXPECT_EQ(Setting(kSettingShowInTaskbarOnClose), L"true");
  EXPECT_EQ(Setting(kSettingAllowAutoUpdates), L"false");
  EXPECT_EQ(TextOf(Item(main_ids::kProblemCount)), L"0 errors");
  EXPECT_EQ(w.status_picture(), StatusPicture::Healthy);
  EXPECT_EQ(TextOf(Item(main_ids::kLastScanDate)), L"Not scanned yet");
  for (int i = 0; i < kSectionCount; ++i) {
    SCOPED_TRACE(i);
    HWND box = Item(SectionCheckBoxId(i));
    ASSERT_NE(box, nullptr);
    const bool registry = i < kRegistrySectionCount;
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), registry ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(IsWindowVisible(box) != FALSE, registry);
    EXPECT_EQ(IsWindowEnabled(box) != FALSE, registry);
  }
  EXPECT_TRUE(prompts.shown.empty());
}

// Seeds registry problems so the scan is sure to find some, then follows them through the progress
// and results windows back to the main window's count.
TEST_F(MainWindowTest, AScanOfPlantedProblemsUpdatesTheCountAndTheStatusPicture) {
  RegistrySeeder seeder(TestEnv::Get().registry());
  seeder.Apply("registry_sections.reg");
  CScanDialog& w = Open();
  Click(Item(main_ids::kScan));
  EXPECT_TRUE(w.ScanShownHere());
  // The progress window is modal, so the main window stays disabled until the scan ends.
  EXPECT_FALSE(IsWindowEnabled(w.hwnd())) << "the progress window is modal over it";
  ASSERT_TRUE(WaitForScanEnd());
  const std::int64_t found = w.engine().Counters().TotalFound();
  ASSERT_GT(found, 0);
  // The results window shows them; closing it without repairing keeps them.
  ASSERT_TRUE(w.Results().IsOpen());
  // WM_CLOSE closes the results without repairing. The found count is then stored as the
  // ignored-errors setting and drives the count text and the status picture.
  SendMessageW(w.Results().hwnd(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return !w.Results().IsOpen(); }, 10000));
  EXPECT_EQ(Setting(kSettingIgnoredErrorsCount), std::to_wstring(found)) << "the problems are kept";
  EXPECT_EQ(TextOf(Item(main_ids::kProblemCount)), std::to_wstring(found) + L" errors");
  EXPECT_EQ(w.status_picture(), ProblemStatusFor(std::to_wstring(found)).picture);
  EXPECT_NE(TextOf(Item(main_ids::kLastScanDate)), L"Not scanned yet");
  EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
  EXPECT_EQ(prompts.shown, std::vector<std::wstring>{L"The scan completed successfully."});

  // Last Results brings the ignored problems back into the scan list.
  Click(Item(main_ids::kLastResults));
  // Reopening the last results restores the same total, with nothing lost or doubled.
  EXPECT_EQ(w.engine().Counters().TotalFound(), found);
  EXPECT_TRUE(w.Results().IsOpen());
}

// With every registry box cleared, Scan shows one prompt and starts nothing.
TEST_F(MainWindowTest, NoSectionChosenScansNothing) {
  CScanDialog& w = Open();
  for (int i = 0; i < kRegistrySectionCount; ++i) Click(Item(SectionCheckBoxId(i)));
  for (int i = 0; i < kRegistrySectionCount; ++i)
    ASSERT_EQ(SendMessageW(Item(SectionCheckBoxId(i)), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  Click(Item(main_ids::kScan));
  EXPECT_FALSE(w.ScanShownHere());
  EXPECT_FALSE(w.engine().Scan().IsRunning());
  EXPECT_EQ(prompts.shown, std::vector<std::wstring>{L"Please make a selection first!"});
}

TEST_F(MainWindowTest, TheScanSwitchScansOnceAtTheFirstPaint) {
  RegistrySeeder seeder(TestEnv::Get().registry());
  seeder.Apply("registry_sections.reg");
  CScanDialog& w = Open(true);
  // start_scan makes the first paint start a scan. The forced repaint below checks that later
  // paints do not start another, so ScansStarted stays at 1.
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return w.ScansStarted() > 0; }, 10000)) << "a scan starts by itself";
  ASSERT_TRUE(WaitForScanEnd());
  EXPECT_GT(w.engine().Counters().TotalFound(), 0);
  EXPECT_NE(TextOf(Item(main_ids::kLastScanDate)), L"Not scanned yet");
  // Later paints start nothing.
  RedrawWindow(w.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump(w.hwnd(), 300);
  EXPECT_EQ(w.ScansStarted(), 1);
}

TEST_F(MainWindowTest, TheStartupSettingStartsAScanToo) {
  // Written before Open, so the window reads it at start-up, just as the start_scan option is
  // read.
  SetSetting(TestEnv::Get().registry(), kSettingStartScanAtProgramStartup, L"true");
  CScanDialog& w = Open();
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return w.ScansStarted() > 0; }, 10000));
  ASSERT_TRUE(WaitForScanEnd());
  EXPECT_EQ(w.ScansStarted(), 1);
}

TEST_F(MainWindowTest, TheTrayMenuCheckFollowsTheStartupSetting) {
  CScanDialog& w = Open();
  // PrepareTrayMenu is called on every check, so the checks reflect the setting at that moment.
  auto checked = [&](int id) { return (GetMenuState(w.PrepareTrayMenu(), id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
  EXPECT_TRUE(checked(main_ids::kTrayStartYes));
  EXPECT_FALSE(checked(main_ids::kTrayStartNo));
  EXPECT_TRUE(checked(main_ids::kTrayEnglish));

  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayStartNo, 0);
  EXPECT_EQ(Setting(kSettingStartWithWindows), L"false");
  EXPECT_FALSE(checked(main_ids::kTrayStartYes));
  EXPECT_TRUE(checked(main_ids::kTrayStartNo));

  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayStartYes, 0);
  EXPECT_EQ(Setting(kSettingStartWithWindows), L"true");
  EXPECT_TRUE(checked(main_ids::kTrayStartYes));
  // Null type and buffers only test that the value exists under the Run key.
  EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Orvane",
                         RRF_RT_REG_SZ, nullptr, nullptr, nullptr),
            ERROR_SUCCESS)
      << "the start-up entry is written";
}

// Tab order runs down the navigation column, through the registry section boxes, then along the
// bottom buttons, and wraps back to the first.
TEST_F(MainWindowTest, TabWalksTheControlsAndEnterAndSpacePressThem) {
  CScanDialog& w = Open();
  SetFocus(Item(main_ids::kScanNav));
  // The navigation column top to bottom: every button opens its window.
  std::vector<int> expected = {main_ids::kScanNav, main_ids::kSettings, main_ids::kRestore,
                               main_ids::kStartup, main_ids::kCleaner,  main_ids::kUninstall};
  for (int id : expected) EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
  for (int i = 0; i < kRegistrySectionCount; ++i) expected.push_back(SectionCheckBoxId(i));
  for (int id : {main_ids::kLastResults, main_ids::kScan, main_ids::kUpdate, main_ids::kHelp, main_ids::kMinimise,
                 main_ids::kClose, main_ids::kScanNav})
    expected.push_back(id);
  std::vector<int> seen = {GetDlgCtrlID(GetFocus())};
  // Starts at 1 because the first entry is the control focused before any Tab, so expected.size()
  // - 1 presses bring the focus back to kScanNav.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    Key(w.hwnd(), VK_TAB);
    seen.push_back(GetDlgCtrlID(GetFocus()));
  }
  EXPECT_EQ(seen, expected) << "the order wraps around";

  // Space toggles the focused box; Enter presses the focused button.
  SetFocus(Item(SectionCheckBoxId(3)));
  // The box starts checked by default, so one Space leaves it unchecked.
  Key(w.hwnd(), VK_SPACE);
  EXPECT_EQ(SendMessageW(Item(SectionCheckBoxId(3)), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SetFocus(Item(main_ids::kUpdate));
  // With `connected` false, Enter on Update gives exactly the no-connection prompt.
  Key(w.hwnd(), VK_RETURN);
  EXPECT_EQ(prompts.shown,
            std::vector<std::wstring>{L"No internet connection available. Please check your connection."});
  // Escape names nothing in this window: it neither closes nor hides it.
  Key(w.hwnd(), VK_ESCAPE);
  EXPECT_TRUE(IsWindowVisible(w.hwnd()));
  EXPECT_FALSE(w.Ended());
}

// A key typed as the keyboard types it: down and up posted to the focused control, so that the
// loop's TranslateMessage makes its character and the dialog manager sees all three.
void Type(HWND dialog, WPARAM key) {
  // Posted rather than sent, so both messages pass through the window's own message loop; that is
  // where TranslateMessage and the dialog manager see them. lParam 1 is a repeat count of one.
  // Bits 30 and 31 mark the up message as a release of a key that was down.
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, key, 1);
  PostMessageW(focus, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
  Pump(dialog, 100);
}

TEST_F(MainWindowTest, SpaceActsOnTheFocusedControlOnlyNeverAsAnAccessKey) {
  CScanDialog& w = Open();
  // "Internet & Junk Cleaner": the "&" is text, not a mark that would make the blank its key.
  const struct {
    int id;
    bool box;
  } focused[] = {{SectionCheckBoxId(2), true}, {main_ids::kLastResults, false}, {main_ids::kHelp, false}};
  for (const auto& f : focused) {
    SCOPED_TRACE(f.id);
    SetFocus(Item(f.id));
    // Read for every control but compared only for boxes; on a push button the value has no
    // meaning.
    const LRESULT before = SendMessageW(Item(f.id), BM_GETCHECK, 0, 0);
    Type(w.hwnd(), VK_SPACE);
    // Checked after each Space: a Space that reached the dialog as an access key would open the
    // cleaner.
    EXPECT_FALSE(w.Cleaner().IsOpen());
    if (f.box) { EXPECT_NE(SendMessageW(Item(f.id), BM_GETCHECK, 0, 0), before) << "the box itself toggles"; }
  }
  // The button still opens its window when it is the one pressed.
  SetFocus(Item(main_ids::kCleaner));
  Type(w.hwnd(), VK_SPACE);
  EXPECT_TRUE(w.Cleaner().IsOpen());
  // Closing it gives the focus back to the button that opened it.
  Key(w.Cleaner().hwnd(), VK_ESCAPE);
  Pump(w.hwnd(), 100);
  EXPECT_FALSE(w.Cleaner().IsOpen());
  EXPECT_EQ(GetFocus(), Item(main_ids::kCleaner));
}

TEST_F(MainWindowTest, ScreenReadersReadTheButtonsBoxesAndLabels) {
  // COM stays initialised for the whole test, because the accessibility probes use it.
  ScopedCom com;
  CScanDialog& w = Open();
  SetFocus(Item(main_ids::kSettings));
  const struct {
    int id;
    const wchar_t* name;
    long role;
    long state_set;    // flags that must be on
    long state_clear;  // flags that must be off
  } cases[] = {
      {main_ids::kSettings, L"Settings", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE, 0},
      {main_ids::kCleaner, L"Internet & Junk Cleaner", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE,
       STATE_SYSTEM_FOCUSED},
      {SectionCheckBoxId(0), SectionAt(0).window_label, ROLE_SYSTEM_CHECKBUTTON, STATE_SYSTEM_CHECKED, 0},
      {kSectionLabelBaseId + 0, SectionAt(0).window_label, ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, 0},
      {main_ids::kStatusPicture, L"Status: no errors", ROLE_SYSTEM_GRAPHIC, STATE_SYSTEM_READONLY, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AccessibleProbe p = ProbeAccessible(Item(c.id));
    ASSERT_TRUE(p.found);
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.role, c.role);
    // Every bit in state_set must be on, and every bit in state_clear must be off; all other bits
    // are ignored.
    EXPECT_EQ(p.state & c.state_set, c.state_set);
    EXPECT_EQ(p.state & c.state_clear, 0);
  }
  // A box's state follows the box.
  SetFocus(Item(SectionCheckBoxId(0)));
  Key(w.hwnd(), VK_SPACE);
  const AccessibleProbe box = ProbeAccessible(Item(SectionCheckBoxId(0)));
  // Box 0 started checked, so after one Space the checked flag is gone while focus stays on the
  // box.
  EXPECT_EQ(box.state & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED), STATE_SYSTEM_FOCUSED);
}

TEST_F(MainWindowTest, OneScanAtATimeAndNoExitWhileItRuns) {
  RegistrySeeder seeder(TestEnv::Get().registry());
  seeder.Apply("registry_sections.reg");
  CScanDialog& w = Open();
  Click(Item(main_ids::kScan));
  ASSERT_TRUE(w.ScanShownHere());
  // From the tray, while the scan is shown: refused, the window comes forward.
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayScan, 0);
  // The tray scan and exit commands are both refused while the scan is shown. Their prompts come
  // in the order the commands were sent.
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayExit, 0);
  EXPECT_FALSE(w.Ended());
  EXPECT_TRUE(IsWindowVisible(w.hwnd()));
  // Asserted first so the indexing below cannot read past the end.
  ASSERT_GE(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0], L"Scan in progress. Please wait.");
  EXPECT_EQ(prompts.shown[1], L"Please wait for the scan to complete.");
  ASSERT_TRUE(WaitForScanEnd());

  // Close hides to the tray; Exit ends the window.
  Click(Item(main_ids::kClose));
  // Close only hides the window; it stays alive until Exit, which also leaves hwnd() null.
  EXPECT_FALSE(IsWindowVisible(w.hwnd()));
  EXPECT_FALSE(w.Ended());
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayOpen, 0);
  EXPECT_TRUE(IsWindowVisible(w.hwnd()));
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayExit, 0);
  EXPECT_TRUE(w.Ended());
  EXPECT_EQ(w.hwnd(), nullptr);
}

}  // namespace orvane_test
