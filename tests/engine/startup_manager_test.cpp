// The startup manager: the two Run keys as its list shows them, the removal of the chosen
// entry by identity, and the backup that lets the restore bring a removed entry back.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/start_with_windows.h"
#include "support/fixtures.h"
#include "support/repair_fixture.h"
#include "ui/console/console_app.h"
#include "ui/logic/restore_window.h"
#include "ui/logic/startup_window.h"

namespace orvane_test {
using namespace orvane;

namespace {
const std::wstring kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
bool Planted(const CRegistryItem& item) { return StartsWith(item.ValueName, L"OrvaneTest "); }
}  // namespace

class StartupManagerTest : public RepairTest {
 protected:
  StartupManagerTest() : seeder(reg()) { seeder.Apply("startup_run.reg"); }
  ~StartupManagerTest() override { seeder.Undo(); }

  // Row of the planted entry of that name in the list as read now; -1 when it is not listed.
  int RowOf(const CStartupRows& rows, const std::wstring& name) {
    for (std::size_t i = 0; i < rows.Rows().size(); ++i)
      if (rows.Rows()[i].ValueName == name) return static_cast<int>(i);
    return -1;
  }
  void SetRunText(RegKeyHandle root, const std::wstring& name, const std::wstring& text) {
    RegistryKey key;
    ASSERT_EQ(key.Open(reg(), root, kRun, RegAccess::Write), kOk);
    ASSERT_EQ(reg().SetValue(key.Handle(), name, kRegSz, EncodeUtf16le(text, true)), kOk);
  }
  void DeleteRunValue(RegKeyHandle root, const std::wstring& name) {
    RegistryKey key;
    ASSERT_EQ(key.Open(reg(), root, kRun, RegAccess::Write), kOk);
    ASSERT_EQ(reg().DeleteValue(key.Handle(), name), kOk);
  }
  std::vector<std::wstring> SetsOnDisk() {
    std::vector<std::wstring> sets = FindBackupSetPaths(files());
    std::sort(sets.begin(), sets.end());
    return sets;
  }

  RegistrySeeder seeder;
};

TEST_F(StartupManagerTest, ListsBothRunKeysUserFirstWithTheirColumns) {
  // Too long for the list's buffer: left out, as the list reads values into 1024 bytes.
  SetRunText(kHkeyCurrentUser, L"OrvaneTest Long", std::wstring(600, L'x'));
  CRegistryItemListEx planted;
  for (const CRegistryItem& item : ReadStartupItems(reg()))
    if (Planted(item)) planted.push_back(item);
  ASSERT_EQ(planted.size(), 5u);
  const std::wstring user = L"HKEY_CURRENT_USER\\" + kRun, machine = L"HKEY_LOCAL_MACHINE\\" + kRun;
  for (std::size_t i = 0; i < planted.size(); ++i)
    EXPECT_EQ(StartupRowTexts(planted[i])[2], i < 3 ? user : machine) << i;

  struct Row {
    const wchar_t* program;
    const wchar_t* file_name;
  };
  const Row rows[] = {
      {L"OrvaneTest Tray", L"\"C:\\Program Files\\Orvane Test\\tray.exe\" /min"},
      {L"OrvaneTest Expand", L"%WinDir%\\orvane-test.exe"},  // shown as stored, not expanded
      {L"OrvaneTest Number", L"42"},
      {L"OrvaneTest Agent", L"C:\\Program Files\\Orvane Test\\agent.exe -background"},
  };
  for (const Row& row : rows) {
    auto found = std::find_if(planted.begin(), planted.end(),
                              [&row](const CRegistryItem& item) { return item.ValueName == row.program; });
    ASSERT_NE(found, planted.end()) << row.program;
    std::vector<std::wstring> texts = StartupRowTexts(*found);
    EXPECT_EQ(texts[0], row.program);
    EXPECT_EQ(texts[1], row.file_name);
  }
}

// Every kind of value a Run key may hold leaves through the manager and comes back through
// the restore with its type and data.
TEST_F(StartupManagerTest, RemovedEntriesComeBackThroughTheRestore) {
  struct Case {
    RegKeyHandle root;
    const wchar_t* name;
  };
  const Case cases[] = {{kHkeyCurrentUser, L"OrvaneTest Tray"},
                        {kHkeyCurrentUser, L"OrvaneTest Expand"},
                        {kHkeyCurrentUser, L"OrvaneTest Number"},
                        {kHkeyLocalMachine, L"OrvaneTest Bytes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = ValueAt(c.root, kRun, c.name);
    ASSERT_NE(before.first, 0u);
    StartupManager manager(ports);
    CStartupRows rows(manager);
    rows.Reload();
    CStartupRows::Press press = rows.Remove(RowOf(rows, c.name));
    EXPECT_EQ(press.message, kStartupRemoved);
    ASSERT_EQ(press.removal.outcome, StartupRemoval::Removed);
    EXPECT_EQ(ValueAt(c.root, kRun, c.name).first, 0u);
    EXPECT_TRUE(press.reloaded);
    EXPECT_EQ(RowOf(rows, c.name), -1) << "the list is read again";

    RestoreUseCase restore(ports);
    CRestoreRows sets(restore);
    sets.Add(press.removal.backup_set);
    ASSERT_EQ(sets.Rows().size(), 1u);
    EXPECT_EQ(sets.Rows()[0].name, L"Startup manager");
    EXPECT_EQ(sets.Restore(0).message, kRestoreDone);
    EXPECT_EQ(ValueAt(c.root, kRun, c.name), before);
    EXPECT_FALSE(env().Exists(press.removal.backup_set));
  }
}

// The row's number says nothing once another program has changed the Run keys: the entry
// shown in the row is removed, or, when it is gone or changed, nothing is.
TEST_F(StartupManagerTest, RemovesTheEntryShownNotWhateverHasItsRowNow) {
  StartupManager manager(ports);
  CStartupRows rows(manager);
  rows.Reload();
  const int agent = RowOf(rows, L"OrvaneTest Agent");
  ASSERT_GE(agent, 0);
  DeleteRunValue(kHkeyCurrentUser, L"OrvaneTest Tray");  // every later row moves up by one
  EXPECT_EQ(rows.Remove(agent).removal.outcome, StartupRemoval::Removed);
  EXPECT_EQ(ValueAt(kHkeyLocalMachine, kRun, L"OrvaneTest Agent").first, 0u);
  EXPECT_NE(ValueAt(kHkeyLocalMachine, kRun, L"OrvaneTest Bytes").first, 0u);
  const std::vector<std::wstring> sets_after_removal = SetsOnDisk();

  const int expand = RowOf(rows, L"OrvaneTest Expand");
  ASSERT_GE(expand, 0);
  SetRunText(kHkeyCurrentUser, L"OrvaneTest Expand", L"C:\\elsewhere.exe");  // changed since it was shown
  CStartupRows::Press press = rows.Remove(expand);
  EXPECT_EQ(press.removal.outcome, StartupRemoval::NotThere);
  EXPECT_EQ(press.message, StartupRemovalMessage(StartupRemoval::NotThere));
  EXPECT_EQ(ValueAt(kHkeyCurrentUser, kRun, L"OrvaneTest Expand").second,
            EncodeUtf16le(L"C:\\elsewhere.exe", true));
  EXPECT_EQ(rows.Rows()[static_cast<std::size_t>(RowOf(rows, L"OrvaneTest Expand"))].ValueData, L"C:\\elsewhere.exe")
      << "the list shows the entry as it is now";

  const int number = RowOf(rows, L"OrvaneTest Number");
  DeleteRunValue(kHkeyCurrentUser, L"OrvaneTest Number");  // gone since it was shown
  EXPECT_EQ(rows.Remove(number).removal.outcome, StartupRemoval::NotThere);
  EXPECT_EQ(SetsOnDisk(), sets_after_removal) << "nothing removed, nothing backed up";

  press = rows.Remove(-1);
  EXPECT_EQ(press.message, kStartupNoSelection);
  EXPECT_FALSE(press.reloaded);
}

TEST_F(StartupManagerTest, AnEntryThatCannotBeBackedUpStays) {
  // A file where the backup folder belongs: no set can be opened.
  env().MakeFile(Root(), "in the way");
  StartupManager manager(ports);
  CStartupRows rows(manager);
  rows.Reload();
  CStartupRows::Press press = rows.Remove(RowOf(rows, L"OrvaneTest Tray"));
  EXPECT_EQ(press.removal.outcome, StartupRemoval::NotBackedUp);
  EXPECT_EQ(press.message, StartupRemovalMessage(StartupRemoval::NotBackedUp));
  EXPECT_NE(ValueAt(kHkeyCurrentUser, kRun, L"OrvaneTest Tray").first, 0u);
}

TEST_F(StartupManagerTest, ConsoleListsLocationNameAndCommand) {
  std::string out, err;
  ConsoleOutput output{[&out](const std::string& s) { out += s; }, [&err](const std::string& s) { err += s; }};
  EXPECT_EQ(RunConsole({L"startup"}, ports, output), kExitNothingFound) << err;
  EXPECT_NE(out.find("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run  OrvaneTest Agent  "
                     "C:\\Program Files\\Orvane Test\\agent.exe -background\n"),
            std::string::npos)
      << out;
  out.clear();
  EXPECT_EQ(RunConsole({L"startup", L"--json"}, ports, output), kExitNothingFound) << err;
  EXPECT_EQ(out.front(), '[');
  EXPECT_NE(out.find("{\"location\": \"HKEY_CURRENT_USER\\\\Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Run\", "
                     "\"name\": \"OrvaneTest Tray\", \"command\": \"\\\"C:\\\\Program Files\\\\Orvane Test\\\\tray.exe\\\" /min\"}"),
            std::string::npos)
      << out;
  EXPECT_EQ(RunConsole({L"startup", L"--all"}, ports, output), kExitUsage);
}

}  // namespace orvane_test
