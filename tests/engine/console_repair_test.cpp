// orvane-cli repair, backups, restore and ignored, driven with stand-in checkers so that the
// scan finds a known set of problems in both environments.
#include <gtest/gtest.h>

#include "repair/ignored_problems_file.h"
#include "scan/scan_context.h"
#include "support/repair_fixture.h"
#include "ui/console/console_app.h"

namespace orvane_test {
using namespace orvane;

// Each scan through this fixture finds exactly four problems: two registry values in section 4 and
// two temp files in section 15. The fixture keeps everything written to standard output in out and
// to standard error in err.
class ConsoleRepairTest : public RepairTest {
 protected:
  std::string out, err;
  // The first sink receives standard output and the second receives error text, including notices.
  ConsoleOutput output{[this](const std::string& s) { out += s; }, [this](const std::string& s) { err += s; }};

  // Builds a new checker set for every run, because RunConsole takes the set by value. The lambdas
  // copy the key and temp path they need.
  ScanCheckers Checkers() {
    ScanCheckers checkers;
    const std::wstring key = kKey, temp = Dir() + L"\\temp";
    checkers.Install(StepKind::ValuePathCheck, [key](const StepCall& call) {
      // Only steps of section 4 under HKEY_CURRENT_USER report. Each such step adds errors of type
      // 1 for values One and Two, both pointing at C:\gone.exe.
      if (call.section != 4 || call.step.root != kHkeyCurrentUser) return;
      for (const wchar_t* name : {L"One", L"Two"}) {
        CRegistryItem item{1, kHkeyCurrentUser, L"HKEY_CURRENT_USER", key, name, L"C:\\gone.exe", 0};
        call.context.AddError(L"The value contains an invalid path", L"The file is missing or invalid.", item,
                              L"C:\\gone.exe", 1);
      }
    });
    // Section 15 reports a.tmp and b.tmp under the temp folder as type 0 problems with an empty
    // registry item.
    checkers.Install(StepKind::TempFolderScan, [temp](const StepCall& call) {
      if (call.section != 15) return;
      for (const wchar_t* name : {L"\\a.tmp", L"\\b.tmp"})
        call.context.AddError(L"The target file", L"Temp Clean", CRegistryItem{}, temp + name, 0);
    });
    return checkers;
  }
  // Clears the captured text first, so each check sees only the output of its own command.
  int Run(std::vector<std::wstring> args) {
    out.clear();
    err.clear();
    return RunConsole(args, ports, output, Checkers());
  }
};

// Repairs all four problems, lists the backups, restores the whole run by naming one of its sets,
// then checks that no backup is left.
TEST_F(ConsoleRepairTest, RepairListRestoreRoundTrip) {
  SetText(L"One", L"C:\\gone.exe");
  SetText(L"Two", L"C:\\gone.exe");
  env().MakeFile(Dir() + L"\\temp\\a.tmp", "a");
  env().MakeFile(Dir() + L"\\temp\\b.tmp", "b");

  // The exit status reports that problems were found even when all of them were repaired.
  ASSERT_EQ(Run({L"repair", L"--sections", L"4,15", L"--json"}), kExitProblemsFound) << err;
  EXPECT_NE(out.find("\"found\": 4, \"repaired\": 4, \"not_repaired\": []"), std::string::npos) << out;
  // The run's registry and junk sets are one row.
  EXPECT_NE(out.find("\"sets\": [{\"name\": \"20130521_143200_Repair\", \"kind\": \"Repair and cleaning\""),
            std::string::npos) << out;
  // A value type of 0 means the repair deleted the value; after the restore the value is back with
  // type REG_SZ.
  EXPECT_EQ(Value(L"One").first, 0u);
  EXPECT_FALSE(env().Exists(Dir() + L"\\temp\\a.tmp"));

  // backups exits with kExitProblemsFound while any backup exists and with kExitNothingFound once
  // none is left.
  ASSERT_EQ(Run({L"backups", L"--json"}), kExitProblemsFound);
  EXPECT_EQ(out.front(), '[');
  EXPECT_NE(out.find("\"path\": "), std::string::npos);
  EXPECT_NE(out.find("\"date\": "), std::string::npos);
  // Both sets of the run, in the order the platform lists them.
  for (const char* set : {"\"20130521_143200_Repair_Registry\"", "\"20130521_143200_Repair_Junk\""})
    EXPECT_NE(out.find(set, out.find("\"sets\": [")), std::string::npos) << out;

  // Named by one of its sets, the whole run comes back.
  ASSERT_EQ(Run({L"restore", L"20130521_143200_Repair_junk", L"--json"}), kExitNothingFound) << err;
  // The set name matches even though it is given in a different case. The restore brings back all
  // four items and then deletes the backup.
  EXPECT_NE(out.find("\"restored\": 4, \"set_aside\": 0, \"failed\": 0, \"complete\": true, \"deleted\": true"),
            std::string::npos) << out;
  EXPECT_EQ(Value(L"One").first, kRegSz);
  EXPECT_EQ(Value(L"Two").first, kRegSz);
  EXPECT_EQ(FileText(Dir() + L"\\temp\\a.tmp"), "a");
  EXPECT_EQ(FileText(Dir() + L"\\temp\\b.tmp"), "b");

  // The restore deleted the backup, so the list is empty.
  EXPECT_EQ(Run({L"backups"}), kExitNothingFound);
  EXPECT_EQ(out, "No backups.\n");
}

// Two now holds different data from what the scan recorded, so the repair leaves it alone. Only
// One is repaired, and Two goes to the ignored list.
TEST_F(ConsoleRepairTest, WhatCouldNotBeRepairedIsSaidAndListedAsIgnored) {
  SetText(L"One", L"C:\\gone.exe");
  SetText(L"Two", L"C:\\now-different.exe");  // changed since the scan's stand-in saw it
  ASSERT_EQ(Run({L"repair", L"--sections", L"4"}), kExitProblemsFound) << err;
  EXPECT_NE(out.find("Not repaired: HKEY_CURRENT_USER\\" + ToUtf8(kKey) + "\\Two"), std::string::npos) << out;
  EXPECT_NE(out.find("Repaired: 1 of 2, not repaired: 1"), std::string::npos) << out;
  // Only section 4 ran, so only a registry set is written, under the run's bare name.
  EXPECT_NE(out.find("Backup sets written:\n  20130521_143200_Repair  Registry repair  "), std::string::npos) << out;

  // ignored exits with kExitProblemsFound while the list holds entries. The count stored in the
  // registry shows the one entry.
  ASSERT_EQ(Run({L"ignored", L"--json"}), kExitProblemsFound);
  EXPECT_NE(out.find("\"ValueName\": \"Two\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"set_aside\": 0"), std::string::npos) << out;
  EXPECT_EQ(IgnoredErrorsCount(reg()), 1);

  // Restoring by the run's name brings One back and prints the single message used for a registry
  // restore.
  EXPECT_EQ(Run({L"restore", L"20130521_143200_Repair"}), kExitNothingFound) << err;
  EXPECT_EQ(out, "A previous registry configuration has been successfully restored.\n");
  EXPECT_EQ(Value(L"One").first, kRegSz);
}

// Every usage error exits with kExitUsage and prints exactly one line on standard error that
// contains the given phrase.
TEST_F(ConsoleRepairTest, UsageErrorsAreOneLine) {
  struct Row {
    std::vector<std::wstring> args;
    const char* says;
  };
  const Row rows[] = {
      {{L"repair", L"--sections", L"99"}, "bad section"},
      {{L"restore"}, "restore needs the name"},
      {{L"restore", L"20990101_0000_Registry"}, "no backup set named 20990101_0000_Registry"},
      {{L"backups", L"--all"}, "unknown option --all"},
      {{L"ignored", L"x"}, "unknown option x"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Run(row.args), kExitUsage);
    EXPECT_NE(err.find(row.says), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // An empty ignored list, and a scan of section 2 where no checker reports, both end with
  // kExitNothingFound.
  EXPECT_EQ(Run({L"ignored"}), kExitNothingFound);
  EXPECT_EQ(Run({L"repair", L"--sections", L"2"}), kExitNothingFound);
}

}  // namespace orvane_test
