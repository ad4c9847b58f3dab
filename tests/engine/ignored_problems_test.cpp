// The ignored-problems file, IgnoredErrorsCount and the repair log.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/file_services.h"
#include "core/settings.h"
#include "engine/ignored_problems.h"
#include "repair/record_reader.h"
#include "repair/repair_log.h"
#include "scan/scan_plan.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

class IgnoredProblemsTest : public RepairTest {
 protected:
  std::vector<std::wstring> FileLines() {
    std::wstring text;
    if (!ReadDataFile(files(), IgnoredProblemsFilePath(files()), &text)) return {L"<missing>"};
    return SplitRecords(text);
  }
  // The list as a scan of every section leaves it.
  void Fill(const std::vector<CError>& problems) {
    engine().ScanList().Clear();
    for (int s = 0; s < kSectionCount; ++s) engine().Counters()[s].Covered.store(true);
    for (const auto& p : problems) {
      engine().Counters()[p.Section].Found.fetch_add(1);
      engine().ScanList().Add(p);
    }
  }
  std::vector<CError> Ten() {
    std::vector<CError> out;
    for (int i = 0; i < 10; ++i) out.push_back(ValueProblem(i % 2 ? 4 : 12, L"v" + std::to_wstring(i), L"C:\\x.exe"));
    return out;
  }
  int refreshed = 0;
  void Watch() { engine().ProblemCountChanged = [this] { ++refreshed; }; }
};

TEST_F(IgnoredProblemsTest, UnselectedProblemsMoveToTheFileInListOrder) {
  Watch();
  std::vector<CError> ten = Ten();
  Fill(ten);
  std::vector<bool> selection = {true, false, true, true, false, true, true, true, false, true};
  EXPECT_EQ(engine().Ignored().IgnoreUnselectedProblems(selection), 3);
  std::vector<std::wstring> lines = FileLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0] + L";;\r\n", ToLine(ten[1]));
  EXPECT_EQ(lines[1] + L";;\r\n", ToLine(ten[4]));
  EXPECT_EQ(lines[2] + L";;\r\n", ToLine(ten[8]));
  EXPECT_EQ(engine().Counters()[4].Ignored.load(), 1);
  EXPECT_EQ(engine().Counters()[12].Ignored.load(), 2);
  EXPECT_EQ(GetSetting(reg(), L"IgnoredErrorsCount"), L"3");
  EXPECT_EQ(refreshed, 1);
  ASSERT_EQ(engine().ScanList().Count(), 7u);
  EXPECT_EQ(engine().ScanList().At(0).Item.ValueName, L"v0");
  EXPECT_EQ(engine().ScanList().At(1).Item.ValueName, L"v2");
  EXPECT_EQ(engine().ScanList().At(6).Item.ValueName, L"v9");

  // All selected: the file is rewritten empty.
  EXPECT_EQ(engine().Ignored().IgnoreUnselectedProblems(std::vector<bool>(7, true)), 0);
  EXPECT_TRUE(FileLines().empty());
  EXPECT_EQ(GetSetting(reg(), L"IgnoredErrorsCount"), L"0");
  EXPECT_EQ(engine().ScanList().Count(), 7u);
}

// Closing the results window keeps the problems on a worker: the worker says when it is done,
// the count is told only on the finishing thread, and the file is what the direct move writes.
TEST_F(IgnoredProblemsTest, TheWorkersMoveKeepsWhatTheDirectMoveKeeps) {
  struct Ended final : IgnoreObserver {
    std::atomic<int> calls{0};
    std::atomic<bool> ignoring_seen{true};
    IgnoredProblems* ignored = nullptr;
    void ProblemsIgnored() override {
      ignoring_seen.store(ignored->Ignoring());
      calls.fetch_add(1);
    }
  } ended;
  ended.ignored = &engine().Ignored();
  Fill(Ten());
  engine().Ignored().IgnoreAllProblems();
  const std::vector<std::wstring> direct = FileLines();
  ASSERT_EQ(direct.size(), 10u);

  Watch();
  Fill(Ten());
  EXPECT_EQ(engine().Ignored().FinishIgnore(), 0) << "nothing started";
  EXPECT_EQ(refreshed, 0);
  ASSERT_TRUE(engine().Ignored().StartIgnoreAll(ended));
  EXPECT_FALSE(engine().Ignored().StartIgnoreAll(ended)) << "one move at a time";
  EXPECT_EQ(engine().Ignored().FinishIgnore(), 10);
  EXPECT_FALSE(engine().Ignored().Ignoring());
  EXPECT_EQ(ended.calls.load(), 1);
  EXPECT_FALSE(ended.ignoring_seen.load()) << "done before it says so";
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(FileLines(), direct);
  EXPECT_EQ(GetSetting(reg(), L"IgnoredErrorsCount"), L"10");
  EXPECT_EQ(engine().ScanList().Count(), 0u);
  EXPECT_EQ(engine().Ignored().FinishIgnore(), 0) << "finished once";
  EXPECT_EQ(refreshed, 1);
  // A second move after the first has finished starts again.
  Fill(Ten());
  ASSERT_TRUE(engine().Ignored().StartIgnoreAll(ended));
  EXPECT_EQ(engine().Ignored().FinishIgnore(), 10);
  EXPECT_EQ(ended.calls.load(), 2);
}

TEST_F(IgnoredProblemsTest, LastResultsBringBackEveryProblemWithItsSafety) {
  std::vector<CError> problems = Ten();
  problems.push_back(ValueProblem(1, L"AppPath", L"C:\\gone.exe"));
  problems.push_back(KeyProblem(0, L"CLSID\\{1}"));
  problems.push_back(ValueProblem(5, L"Sys", L"C:\\gone.sys"));
  problems.push_back(ValueProblem(8, L"Drv", L"C:\\gone.drv"));
  problems.push_back(FileProblem(15, L"C:\\T\\a.tmp"));
  Fill(problems);
  EXPECT_EQ(engine().Ignored().IgnoreAllProblems(), 15);
  EXPECT_EQ(engine().ScanList().Count(), 0u);
  engine().Counters()[3].Repaired.store(4);

  LoadedProblems loaded = engine().Ignored().Load();
  EXPECT_EQ(loaded.loaded, 15);
  EXPECT_EQ(loaded.set_aside, 0);
  ASSERT_EQ(engine().ScanList().Count(), 15u);
  EXPECT_EQ(engine().Counters()[12].Found.load(), 5);
  EXPECT_EQ(engine().Counters()[4].Found.load(), 5);
  EXPECT_EQ(engine().Counters()[3].Repaired.load(), 0);
  EXPECT_EQ(engine().Counters()[12].Ignored.load(), 0);
  for (std::size_t i = 0; i < 15; ++i) {
    const CError& e = engine().ScanList().At(i);
    bool keeps = e.Section == 0 || e.Section == 1 || e.Section == 5 || e.Section == 8;
    EXPECT_EQ(e.KeepEntry, keeps) << "section " << e.Section;
    EXPECT_EQ(ToLine(e), ToLine(problems[i]));
  }
  EXPECT_EQ(GetSetting(reg(), L"IgnoredErrorsCount"), L"15") << "loading does not change the count";
}

// Making a ignored problem's line, which reads it back to check it, leaves the folder of its file
// alone, even when it is empty.
TEST_F(IgnoredProblemsTest, KeepingAProblemLeavesItsFolderAlone) {
  const std::wstring folder = TestEnv::Get().Scratch() + L"\\kept junk";
  TestEnv::Get().MakeFolder(folder);
  CError junk;
  junk.Section = 15;
  junk.FilePath = folder + L"\\gone.tmp";
  junk.ErrorTitle = L"Temporary file";
  junk.Reason = L"Junk";
  EXPECT_FALSE(KeptProblemLine(junk).empty());
  EXPECT_TRUE(TestEnv::Get().Exists(folder));
}

TEST(KeptSections, AreTheSectionsTheScanBeginsWithTheKeepFlag) {
  std::vector<int> keeping;
  for (int s = -1; s <= 22; ++s)
    if (SectionKeepsEntries(s)) keeping.push_back(s);
  EXPECT_EQ(keeping, (std::vector<int>{0, 1, 5, 8}));
}

// Repaired after Last results, a problem of a keeping section is recorded, not deleted.
TEST_F(IgnoredProblemsTest, AReloadedKeptProblemIsStillOnlyRecorded) {
  SetText(L"AppPath", L"C:\\gone.exe");
  Fill({ValueProblem(1, L"AppPath", L"C:\\gone.exe")});
  engine().Ignored().IgnoreAllProblems();
  engine().Ignored().Load();
  engine().Repair().Start(static_cast<std::int32_t>(engine().ScanList().Count()), observer);
  engine().Repair().Wait();
  EXPECT_EQ(Value(L"AppPath").first, kRegSz);
  EXPECT_EQ(engine().RepairedEntries().size(), 1u);
}

TEST_F(IgnoredProblemsTest, LinesThatCannotBeReadForSureStayOutOfTheList) {
  CError shifted = ValueProblem(12, L"Shell", L"x");
  shifted.FilePath = L"::{20D04FE0}";  // path and reason can no longer be told apart
  CError data = ValueProblem(12, L"Data", L"::{20D04FE0}");
  data.FilePath = L"C:\\Windows\\explorer.exe";
  data.Reason = L"The value names a class";
  std::wstring text = ToLine(ValueProblem(4, L"a", L"b")) + ToLine(shifted) + L"0::13::ten::fields::only::::REG_SZ::0::::ValueName=;;\r\n" +
                      ToLine(data) + L"0::13::C:\\torn";
  EnsureFolder(files(), AppDataFolder(files()));
  ASSERT_EQ(WriteDataFile(files(), IgnoredProblemsFilePath(files()), text), kOk);
  LoadedProblems loaded = engine().Ignored().Load();
  EXPECT_EQ(loaded.loaded, 2);
  EXPECT_EQ(loaded.set_aside, 3);
  ASSERT_EQ(engine().ScanList().Count(), 2u);
  EXPECT_EQ(engine().ScanList().At(1).Item.ValueData, L"::{20D04FE0}");
  EXPECT_EQ(engine().ScanList().At(1).Item.ValueName, L"Data");
}

// Only lines that load back as the problem they were written for go to the file: a text holding
// the line terminator would load its tail as a problem of its own (here: delete a file), and a
// text ending in ':' next to a delimiter would shift what follows into other fields.
TEST_F(IgnoredProblemsTest, ProblemsWhoseLinesWouldLoadAsOtherProblemsAreNotWritten) {
  CError forging = ValueProblem(12, L"Recent", L"x;;\r\n0::13::C:\\Windows\\important.dll::r::t::::REG_SZ::0::::ValueName=::ValueData=");
  CError shifting = ValueProblem(12, L"n:", L"x::ValueData=y");
  CError plain = ValueProblem(4, L"a", L"C:\\gone.exe");
  Fill({forging, plain, shifting});
  EXPECT_EQ(engine().Ignored().IgnoreAllProblems(), 1);
  EXPECT_EQ(GetSetting(reg(), L"IgnoredErrorsCount"), L"1");
  EXPECT_EQ(engine().Counters()[12].Ignored.load(), 2) << "both were still taken from the list";
  LoadedProblems loaded = engine().Ignored().Load();
  EXPECT_EQ(loaded.loaded, 1);
  EXPECT_EQ(loaded.set_aside, 0);
  ASSERT_EQ(engine().ScanList().Count(), 1u);
  EXPECT_EQ(engine().ScanList().At(0).Item.ValueName, L"a");
}

TEST_F(IgnoredProblemsTest, ClearingDeletesTheFileOfAnOlderScan) {
  Watch();
  Fill(Ten());
  engine().Ignored().IgnoreAllProblems();
  ASSERT_TRUE(env().Exists(IgnoredProblemsFilePath(files())));
  engine().Ignored().Clear();
  EXPECT_FALSE(env().Exists(IgnoredProblemsFilePath(files())));
  EXPECT_EQ(GetSetting(reg(), L"IgnoredErrorsCount"), L"0");
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(engine().Ignored().Load().loaded, 0);
}

// A scan replaces the kept problems of the sections it ran to the end, and only those: the
// sections it never looked at, and the one a stop cut short, keep theirs.
class KeptProblemsOfScansTest : public EngineTest {
 protected:
  static CError Problem(int section, const std::wstring& name) {
    CError e;
    e.ErrorType = 1;
    e.Section = section;
    e.FilePath = L"C:\\gone.exe";
    e.Reason = L"invalid path";
    e.ErrorTitle = L"The file is missing or invalid.";
    e.Item.RootKey = kHkeyCurrentUser;
    e.Item.RootKeyName = L"HKEY_CURRENT_USER";
    e.Item.SubKey = L"Software\\Kept";
    e.Item.ValueName = name;
    e.Item.ValueData = e.FilePath;
    e.Item.ValueType = kRegSz;
    return e;
  }
  // "section:name" of each kept line, sorted.
  std::vector<std::wstring> Kept() {
    std::wstring text;
    if (!ReadDataFile(files(), IgnoredProblemsFilePath(files()), &text)) return {};
    std::vector<std::wstring> out;
    for (const std::wstring& line : SplitRecords(text)) {
      CError e;
      out.push_back(ReadProblemLine(line, &e) ? std::to_wstring(e.Section) + L":" + e.Item.ValueName : L"?" + line);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  NoPacing pacing;
};

TEST_F(KeptProblemsOfScansTest, AScanReplacesOnlyTheSectionsItCompleted) {
  struct Case {
    const char* name;
    std::vector<int> scanned;
    bool finds;
    int stop_in;  // the section the user stops the scan in; -1: none
    std::vector<std::wstring> kept;
  } cases[] = {
      {"a scan of one section that finds a problem", {1}, true, -1, {L"12:old", L"1:new", L"2:old", L"4:old"}},
      {"a scan of one section that finds nothing", {1}, false, -1, {L"12:old", L"2:old", L"4:old"}},
      {"a scan of every section that finds nothing", {}, false, -1, {}},
      {"a scan stopped in its second section", {1, 2}, true, 2, {L"12:old", L"1:new", L"2:new", L"2:old", L"4:old"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring old_lines;
    for (int s : {1, 2, 4, 12}) old_lines += KeptProblemLine(Problem(s, L"old"));
    EnsureFolder(files(), AppDataFolder(files()));
    ASSERT_EQ(WriteDataFile(files(), IgnoredProblemsFilePath(files()), old_lines), kOk);
    SetSetting(reg(), kSettingIgnoredErrorsCount, L"4");

    std::atomic<bool> stopping_point{false};
    ScanCheckers checkers;
    // Sections 1 and 2 each walk one key tree; the check finds one problem in each (and the
    // problem the file already keeps, in the section that is stopped).
    checkers.Install(StepKind::KeyTreeValueCheck, [&](const StepCall& call) {
      if (!c.finds) return;
      call.context.AddError(L"invalid path", L"The file is missing or invalid.", Problem(call.section, L"new").Item,
                            L"C:\\gone.exe", 1);
      if (call.section != c.stop_in) return;
      call.context.AddError(L"invalid path", L"The file is missing or invalid.", Problem(call.section, L"old").Item,
                            L"C:\\gone.exe", 1);
      stopping_point = true;
      while (call.context.IsRunning()) std::this_thread::yield();
    });
    CPelluraEngine engine(ports, pacing, std::move(checkers));
    engine.SetBrowserSelection({L"0", L"0", L"0"});
    SectionFlags flags{};
    for (int s : c.scanned) flags[s] = true;
    if (c.scanned.empty()) flags.fill(true);
    engine.Scan().Start(flags, observer);
    if (c.stop_in >= 0) {
      while (!stopping_point) std::this_thread::yield();
      engine.Scan().Stop();
    }
    engine.Scan().Wait();
    // As the windows and the console go on: nothing found clears, anything found is kept
    // when the results close without a repair.
    if (engine.Counters().TotalFound() == 0) engine.Ignored().Clear();
    else engine.Ignored().IgnoreAllProblems();
    EXPECT_EQ(Kept(), c.kept);
    EXPECT_EQ(GetSetting(reg(), kSettingIgnoredErrorsCount), std::to_wstring(c.kept.size()));
  }
}

// An application path is only recorded by a repair, in the repair log. A repair started from
// the kept problems, without a scan before it in this run of the program (Last Results after
// a start), must add to what earlier repairs recorded, not replace it: the console always
// scans, and so loads the log, before it repairs.
TEST_F(IgnoredProblemsTest, ARepairOfKeptProblemsKeepsWhatEarlierRepairsRecorded) {
  const CError earlier = ValueProblem(1, L"", L"C:\\OrvaneGone\\apppath.exe", kRegSz, kKey + L"\\earlier.exe");
  const CError kept = ValueProblem(1, L"", L"C:\\OrvaneGone\\kept.exe", kRegSz, kKey + L"\\kept.exe");
  SaveRepairedEntries(files(), {earlier.Item});  // cleaned by a run of the program before this one
  Fill({kept});
  engine().Ignored().IgnoreAllProblems();

  engine().Ignored().Load();
  engine().Repair().StartSelected({true}, observer);
  engine().Repair().Wait();
  ASSERT_EQ(engine().Counters()[1].Repaired.load(), 1);
  CRegistryItemListEx logged;
  LoadRepairedEntries(files(), logged);
  std::vector<std::wstring> subkeys;
  for (const CRegistryItem& item : logged) subkeys.push_back(item.SubKey);
  EXPECT_EQ(subkeys, (std::vector<std::wstring>{earlier.Item.SubKey, kept.Item.SubKey}));
}

TEST_F(IgnoredProblemsTest, TheRepairLogSavesItsLineFormAndSkipsShortLines) {
  CRegistryItemListEx entries = {{1, kHkeyLocalMachine, L"HKEY_LOCAL_MACHINE", L"Software\\X", L"Foo", L"data", 3},
                                 {4, kHkeyUsers, L"HKEY_USERS", L"S-1\\Y", L"", L"", 0}};
  SaveRepairedEntries(files(), entries);
  std::wstring text;
  ASSERT_TRUE(ReadDataFile(files(), RepairLogPath(files()), &text));
  EXPECT_EQ(text, L"HKEY_LOCAL_MACHINE::REG_SZ::Software\\X::ValueName=Foo::;;\r\n"
                  L"HKEY_USERS::REG_DWORD::S-1\\Y::ValueName=::;;\r\n");
  WriteDataFile(files(), RepairLogPath(files()), text + L"HKEY_USERS::REG_SZ::short;;\r\n");
  CRegistryItemListEx loaded = {entries[0]};
  LoadRepairedEntries(files(), loaded);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_TRUE(loaded[0].SameLocation(entries[0]));
  EXPECT_TRUE(loaded[1].SameLocation(entries[1]));
  EXPECT_EQ(loaded[1].ValueType, 4);
  EXPECT_TRUE(loaded[0].ValueData.empty());
}

// Keys and names may hold "::" and "ValueName="; an entry whose line would read back as another
// location (a key ending in ':', a text holding the line terminator) is not saved.
TEST_F(IgnoredProblemsTest, TheRepairLogKeepsEveryLocationItCanReadBack) {
  CRegistryItemListEx entries = {
      {1, kHkeyCurrentUser, L"HKEY_CURRENT_USER", L"Soft::ware\\X", L"a::b", L"", 0},
      {1, kHkeyCurrentUser, L"HKEY_CURRENT_USER", L"Software\\X", L"xValueName=y", L"", 0},
      {1, kHkeyCurrentUser, L"HKEY_CURRENT_USER", L"Software\\K:", L"n", L"", 0},
      {1, kHkeyCurrentUser, L"HKEY_CURRENT_USER", L"Software\\X", L"v;;\r\nHKEY_LOCAL_MACHINE::REG_SZ::Forged::ValueName=f::", L"", 0},
  };
  SaveRepairedEntries(files(), entries);
  CRegistryItemListEx loaded;
  LoadRepairedEntries(files(), loaded);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_TRUE(loaded[0].SameLocation(entries[0]));
  EXPECT_TRUE(loaded[1].SameLocation(entries[1]));
}

}  // namespace orvane_test
