// The restore window and the startup manager in this process under Wine, opened from the main
// window and driven with window messages as a user would: rows chosen with the mouse, buttons
// pressed, messages recorded.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/utf16.h"
#include "core/file_services.h"
#include "core/registry_key.h"
#include "platform/memory/test_clock.h"
#include "repair/backup_store.h"
#include "repair/restore.h"
#include "scan/scan_pacing.h"
#include "support/fixtures.h"
#include "support/test_env.h"
#include "support/window_driver.h"
#include "ui/logic/main_window_layout.h"
#include "ui/windows/main_window.h"

namespace orvane_test {
using namespace orvane;

namespace {

const std::wstring kTestKey = L"Software\\OrvaneTest\\Restore";
const std::wstring kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class ToolWindowsTest : public ::testing::Test {
 protected:
  ToolWindowsTest() : seeder(reg()) {
    TestEnv::Get().Reset();
    CleanUp();
    clock.seconds = 1369146720;
  }
  ~ToolWindowsTest() override {
    window.reset();
    seeder.Undo();
    CleanUp();
    TestEnv::Get().Reset();
  }

  RegistryPort& reg() { return TestEnv::Get().registry(); }
  FilePort& files() { return TestEnv::Get().files(); }
  bool Exists(const std::wstring& path) { return TestEnv::Get().Exists(path); }

  CScanDialog& Open() {
    MainWindowOptions options;
    options.pacing = &pacing;
    options.prompts = &prompts;
    options.connected = [] { return false; };
    options.tray_icon = false;
    window = std::make_unique<CScanDialog>(options);
    EXPECT_TRUE(window->Create());
    Pump(window->hwnd(), 200);
    return *window;
  }
  HWND MainItem(int id) { return GetDlgItem(window->hwnd(), id); }
  HWND Item(CFlowDialog& w, int id) { return GetDlgItem(w.hwnd(), id); }
  // Presses a button of a window; returns the message it showed ("" for none).
  std::wstring Press(CFlowDialog& w, int id) {
    const std::size_t shown = prompts.shown.size();
    Click(Item(w, id));
    Pump(window->hwnd(), 50);
    return prompts.shown.size() > shown ? prompts.shown.back() : L"";
  }
  // Restore as the user does it: Yes to the question, then the message the window shows once
  // the restore has ended ("" for none).
  std::wstring PressRestore(CRestoreBackupsDialog& r) {
    prompts.answer = IDYES;
    const std::size_t shown = prompts.shown.size();
    Click(Item(r, restore_ids::kRestore));
    PumpUntil(window->hwnd(), [&] { return !r.Restoring() && prompts.shown.size() > shown; }, 60000);
    Pump(window->hwnd(), 50);
    return prompts.shown.size() > shown ? prompts.shown.back() : L"";
  }
  // A press of the left button on the list at client (x, y), as the list view takes it: it
  // follows the button until it is released, so the release waits in the queue.
  void PressList(CReportList& list, int x, int y) {
    PostMessageW(list.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    SendMessageW(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Pump(window->hwnd(), 50);
  }
  void PressRow(CReportList& list, int row) {
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    ASSERT_TRUE(SendMessageW(list.hwnd(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r)));
    PressList(list, r.left + 20, (r.top + r.bottom) / 2);
  }
  void PressBelowTheRows(CReportList& list) {
    RECT client;
    GetClientRect(list.hwnd(), &client);
    PressList(list, 40, client.bottom - 6);
  }
  static std::wstring Heading(CReportList& list, int column) {
    wchar_t text[64] = {};
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = text;
    c.cchTextMax = 64;
    SendMessageW(list.hwnd(), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
    return text;
  }

  // A registry set holding one value of the test key, stamped a minute after the last one.
  BackupSet ValueSet(const std::wstring& name, const std::wstring& tail = L"") {
    clock.seconds += 60;
    BackupRun run(BackupMaker::Repair);
    BackupSet set = OpenBackupSet(files(), clock, run, L"Registry");
    EXPECT_TRUE(set.IsOpen());
    files().AppendFile(set.index_path, EncodeUtf16le(L"1::HKEY_CURRENT_USER::REG_SZ::" + kTestKey + L"::ValueName=" +
                                                     name + L"::" + name + L"-data::;;\r\n" + tail));
    return set;
  }
  std::pair<std::uint32_t, std::vector<std::uint8_t>> ValueAt(RegKeyHandle root, const std::wstring& key,
                                                              const std::wstring& name) {
    RegistryKey k;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    if (k.Open(reg(), root, key, RegAccess::Read) != kOk || k.ReadRaw(name, 4096, &type, &data) != kOk) return {0, {}};
    return {type, data};
  }
  bool Restored(const std::wstring& name) { return ValueAt(kHkeyCurrentUser, kTestKey, name).first == kRegSz; }
  int RowOfPath(CRestoreBackupsDialog& w, const std::wstring& path) {
    for (std::size_t i = 0; i < w.Rows().Rows().size(); ++i)
      if (w.Rows().Rows()[i].path == path) return static_cast<int>(i);
    return -1;
  }
  int RowNamed(CReportList& list, const std::wstring& name) {
    for (int i = 0; i < list.RowCount(); ++i)
      if (list.Text(i, 0) == name) return i;
    return -1;
  }
  CRestoreBackupsDialog& OpenRestore(int rows) {
    Click(MainItem(main_ids::kRestore));
    CRestoreBackupsDialog& r = window->Restore();
    EXPECT_TRUE(r.IsOpen());
    // The rows arrive as the main window passes on the search's reports.
    EXPECT_TRUE(PumpUntil(window->hwnd(), [&] { return r.List().RowCount() >= rows; }, 10000));
    Pump(window->hwnd(), 100);
    return r;
  }

  void CleanUp() {
    DeleteFolderTree(files(), BackupRoot(files()));
    DeleteKeyTree(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest");
  }

  TestClock clock;
  RegistrySeeder seeder;
  NoPacing pacing;
  RecordingPrompts prompts;
  std::unique_ptr<CScanDialog> window;
};

}  // namespace

TEST_F(ToolWindowsTest, TheRestoreWindowActsOnTheRowTheUserSelected) {
  const BackupSet sets[] = {ValueSet(L"First"), ValueSet(L"Second"), ValueSet(L"Third")};
  Open();
  CRestoreBackupsDialog& r = OpenRestore(3);
  EXPECT_EQ(TextOf(r.hwnd()), L"Restore Backups");
  EXPECT_FALSE(IsWindowEnabled(window->hwnd())) << "modal over the main window";
  EXPECT_EQ(Heading(r.List(), 0), L"Backup Name");
  EXPECT_EQ(Heading(r.List(), 1), L"Date");
  ASSERT_EQ(r.List().RowCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.List().Text(i, 0), L"Registry repair");
  auto on_disk = [&] {
    int n = 0;
    for (const BackupSet& s : sets) n += Exists(s.index_path) ? 1 : 0;
    return n;
  };

  EXPECT_EQ(PressRestore(r), kRestoreNoSelection);
  EXPECT_EQ(Press(r, restore_ids::kDelete), kDeleteNoSelection);
  EXPECT_EQ(on_disk(), 3);

  // The user picks the first set and restores it: only that one comes back.
  const std::wstring first_row_path = r.Rows().Rows()[0].path;
  PressRow(r.List(), 0);
  ASSERT_EQ(r.List().SelectedRow(), 0);
  EXPECT_EQ(PressRestore(r), kRestoreDone);
  EXPECT_FALSE(Exists(first_row_path));
  EXPECT_EQ(r.List().RowCount(), 2);
  EXPECT_EQ(on_disk(), 2);
  int restored = 0;
  for (const wchar_t* name : {L"First", L"Second", L"Third"}) restored += Restored(name) ? 1 : 0;
  EXPECT_EQ(restored, 1);

  // The list view still marks the row where the restored set was, but nothing is selected:
  // a second press asks for a choice instead of restoring the set that moved up.
  EXPECT_EQ(r.List().SelectedRow(), -1);
  EXPECT_EQ(PressRestore(r), kRestoreNoSelection);
  EXPECT_EQ(on_disk(), 2);

  // A click on the empty part of the list ends the choice: Delete then deletes nothing.
  PressRow(r.List(), 0);
  ASSERT_EQ(r.List().SelectedRow(), 0);
  PressBelowTheRows(r.List());
  EXPECT_EQ(r.List().SelectedRow(), -1);
  EXPECT_EQ(Press(r, restore_ids::kDelete), kDeleteNoSelection);
  EXPECT_EQ(on_disk(), 2);

  const std::wstring second_row_path = r.Rows().Rows()[1].path;
  PressRow(r.List(), 1);
  EXPECT_EQ(Press(r, restore_ids::kDelete), L"");
  EXPECT_FALSE(Exists(second_row_path));
  EXPECT_EQ(on_disk(), 1);
  EXPECT_EQ(r.List().RowCount(), 1);
  restored = 0;
  for (const wchar_t* name : {L"First", L"Second", L"Third"}) restored += Restored(name) ? 1 : 0;
  EXPECT_EQ(restored, 1) << "a deleted set is not restored";

  Press(r, restore_ids::kClose);
  EXPECT_FALSE(r.IsOpen());
  EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
}

TEST_F(ToolWindowsTest, ARestoreThatDidNotCompleteSaysSoAndKeepsItsRow) {
  const BackupSet torn = ValueSet(L"Torn", L"1::HKEY_CURRENT_USER::REG_SZ::Soft");
  Open();
  CRestoreBackupsDialog& r = OpenRestore(1);
  ASSERT_EQ(r.List().RowCount(), 1);
  PressRow(r.List(), 0);
  const std::wstring message = PressRestore(r);
  EXPECT_NE(message, kRestoreDone);
  EXPECT_NE(message.find(L"kept"), std::wstring::npos) << message;
  EXPECT_TRUE(Restored(L"Torn")) << "what could be read came back";
  EXPECT_TRUE(Exists(torn.index_path));
  EXPECT_EQ(r.List().RowCount(), 1);
  EXPECT_EQ(r.List().SelectedRow(), 0);
}

// Removal through the manager, then the restore window brings the entry back as it was.
TEST_F(ToolWindowsTest, AnEntryRemovedInTheStartupManagerComesBackThroughTheRestoreWindow) {
  seeder.Apply("startup_run.reg");
  const auto tray_before = ValueAt(kHkeyCurrentUser, kRun, L"OrvaneTest Tray");
  ASSERT_EQ(tray_before.first, kRegSz);
  Open();
  Click(MainItem(main_ids::kStartup));
  CManageStartupDialog& s = window->Startup();
  ASSERT_TRUE(s.IsOpen());
  EXPECT_EQ(TextOf(s.hwnd()), L"Manage Windows Startup");
  EXPECT_EQ(Heading(s.List(), 0), L"Program");
  EXPECT_EQ(Heading(s.List(), 1), L"File Name");
  EXPECT_EQ(Heading(s.List(), 2), L"Location");
  EXPECT_EQ(static_cast<std::size_t>(s.List().RowCount()), s.Rows().Rows().size());
  const int agent = RowNamed(s.List(), L"OrvaneTest Agent");
  ASSERT_GE(agent, 0);
  EXPECT_EQ(s.List().Text(agent, 1), L"C:\\Program Files\\Orvane Test\\agent.exe -background");
  EXPECT_EQ(s.List().Text(agent, 2), L"HKEY_LOCAL_MACHINE\\" + kRun);

  EXPECT_EQ(Press(s, startup_ids::kRemove), kStartupNoSelection);
  PressRow(s.List(), RowNamed(s.List(), L"OrvaneTest Tray"));
  EXPECT_EQ(Press(s, startup_ids::kRemove), kStartupRemoved);
  EXPECT_EQ(ValueAt(kHkeyCurrentUser, kRun, L"OrvaneTest Tray").first, 0u);
  EXPECT_EQ(RowNamed(s.List(), L"OrvaneTest Tray"), -1) << "the list is filled again";

  // Another program removes the entry the user is about to remove: nothing is touched.
  PressRow(s.List(), RowNamed(s.List(), L"OrvaneTest Agent"));
  {
    RegistryKey run;
    ASSERT_EQ(run.Open(reg(), kHkeyLocalMachine, kRun, RegAccess::Write), kOk);
    ASSERT_EQ(reg().DeleteValue(run.Handle(), L"OrvaneTest Agent"), kOk);
  }
  EXPECT_EQ(Press(s, startup_ids::kRemove), StartupRemovalMessage(StartupRemoval::NotThere));
  EXPECT_NE(ValueAt(kHkeyLocalMachine, kRun, L"OrvaneTest Bytes").first, 0u);
  Press(s, startup_ids::kClose);
  ASSERT_FALSE(s.IsOpen());

  CRestoreBackupsDialog& r = OpenRestore(1);
  ASSERT_EQ(r.List().RowCount(), 1) << "one set: the removed entry";
  EXPECT_EQ(r.List().Text(0, 0), L"Startup manager");
  PressRow(r.List(), 0);
  EXPECT_EQ(PressRestore(r), kRestoreDone);
  EXPECT_EQ(ValueAt(kHkeyCurrentUser, kRun, L"OrvaneTest Tray"), tray_before);
  Press(r, restore_ids::kClose);
}

}  // namespace orvane_test

namespace orvane_test {
using namespace orvane;

// The sets of one repair are one row. Restore asks first (No changes nothing), then runs on
// a worker while the window keeps answering: its buttons are off, and past a second the
// progress line and bar show how far it has come.
TEST_F(ToolWindowsTest, ARestoreAsksFirstAndShowsItsProgressWhileTheWindowAnswers) {
  constexpr int kFiles = 1500;
  BackupRun run(BackupMaker::Repair);
  BackupSet registry = OpenBackupSet(files(), clock, run, L"Registry");
  BackupSet junk = OpenBackupSet(files(), clock, run, L"Junk");
  ASSERT_TRUE(registry.IsOpen() && junk.IsOpen());
  files().AppendFile(registry.index_path, EncodeUtf16le(L"1::HKEY_CURRENT_USER::REG_SZ::" + kTestKey +
                                                        L"::ValueName=Grouped::Grouped-data::;;\r\n"));
  const std::wstring target = TestEnv::Get().Scratch() + L"\\restored";
  std::wstring records;
  for (int i = 1; i <= kFiles; ++i) {
    const std::wstring copy = CopyPathOf(junk.copy_folder, i);
    if (i % kCopiesPerFolder == 1 && i > kCopiesPerFolder) files().CreateFolder(FolderOf(copy));
    ASSERT_EQ(files().WriteFile(copy, {'x'}), kOk);
    records += L"0::" + target + L"\\f" + std::to_wstring(i) + L".tmp::" + copy + L"::r::;;\r\n";
  }
  files().AppendFile(junk.index_path, EncodeUtf16le(records));

  Open();
  CRestoreBackupsDialog& r = OpenRestore(1);
  ASSERT_EQ(r.List().RowCount(), 1) << "one row for the run's two sets";
  EXPECT_EQ(r.List().Text(0, 0), L"Repair and cleaning");
  PressRow(r.List(), 0);

  // No: nothing is written, nothing deleted.
  prompts.answer = IDNO;
  Click(Item(r, restore_ids::kRestore));
  Pump(window->hwnd(), 50);
  ASSERT_FALSE(prompts.shown.empty());
  EXPECT_NE(prompts.shown.back().find(L"\"Repair and cleaning\""), std::wstring::npos);
  EXPECT_NE(prompts.shown.back().find(L"Its " + std::to_wstring(kFiles + 1) + L" items"), std::wstring::npos)
      << prompts.shown.back();
  EXPECT_FALSE(r.Restoring());
  EXPECT_FALSE(Restored(L"Grouped"));
  EXPECT_TRUE(Exists(junk.index_path));

  // Yes: the restore runs while this thread keeps pumping the window's messages.
  prompts.answer = IDYES;
  const std::size_t shown = prompts.shown.size();
  const DWORD start = GetTickCount();
  Click(Item(r, restore_ids::kRestore));
  Pump(window->hwnd(), 10);
  EXPECT_TRUE(r.Restoring());
  EXPECT_FALSE(IsWindowEnabled(Item(r, restore_ids::kRestore)));
  EXPECT_FALSE(IsWindowEnabled(Item(r, restore_ids::kClose)));
  SendMessageW(r.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(r.IsOpen()) << "a restore runs to its end";
  EXPECT_FALSE(r.ShowsProgress()) << "not in the first second";
  bool progress_seen = false;
  int bar_moves = 0, last_position = -1;
  DWORD longest_gap = 0, last_turn = GetTickCount();
  PumpUntil(window->hwnd(), [&] {
    const DWORD now = GetTickCount();
    longest_gap = std::max(longest_gap, now - last_turn);
    last_turn = now;
    if (r.ShowsProgress()) {
      progress_seen = true;
      const int position = static_cast<int>(SendMessageW(Item(r, restore_ids::kProgressBar), PBM_GETPOS, 0, 0));
      if (position != last_position) ++bar_moves, last_position = position;
    }
    return !r.Restoring();
  }, 120000);
  const DWORD took = GetTickCount() - start;
  Pump(window->hwnd(), 50);
  ASSERT_GT(took, 1500u) << "too quick to show progress: use more files";
  EXPECT_TRUE(progress_seen);
  EXPECT_GT(bar_moves, 1) << "the bar moves";
  EXPECT_LT(longest_gap, 250u) << "the window's messages were handled throughout";
  ASSERT_GT(prompts.shown.size(), shown);
  EXPECT_EQ(prompts.shown.back(), kRestoreDone);
  EXPECT_FALSE(r.ShowsProgress());
  EXPECT_TRUE(IsWindowEnabled(Item(r, restore_ids::kRestore)));
  EXPECT_EQ(r.List().RowCount(), 0);
  EXPECT_TRUE(Restored(L"Grouped"));
  EXPECT_TRUE(Exists(target + L"\\f1.tmp"));
  EXPECT_TRUE(Exists(target + L"\\f" + std::to_wstring(kFiles) + L".tmp"));
  EXPECT_FALSE(Exists(junk.index_path));
  EXPECT_FALSE(Exists(registry.index_path));
  DeleteFolderTree(files(), target);
}

}  // namespace orvane_test
