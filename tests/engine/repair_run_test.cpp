// The repair run: backups before removals, the action of each kind of problem, failures kept
// as ignored, messages, stop, pacing. Both environments.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "cleaners/browser_sections.h"
#include "repair/browser_traces.h"
#include "repair/ignored_problems_file.h"
#include "repair/record_reader.h"
#include "repair/repair_log.h"
#include "repair/repair_thread.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

class RepairRunTest : public RepairTest {
 protected:
  std::wstring Junk(const std::wstring& name) { return Dir() + L"\\junk\\" + name; }

  std::vector<Reported> RepairMessages() {
    std::vector<Reported> out;
    for (const auto& m : observer.Reports())
      if (m.what >= Report::RepairBegun && m.what <= Report::RepairCompleted) out.push_back(m);
    return out;
  }
  std::vector<std::wstring> IgnoredLines() {
    std::wstring text;
    if (!ReadDataFile(files(), IgnoredProblemsFilePath(files()), &text)) return {};
    return SplitRecords(text);
  }
};

// One registry value, one shortcut and two junk files: three sets, the copies numbered across
// the run, the files kept in the copy folders and gone from where they were.
TEST_F(RepairRunTest, EachKindGoesToItsOwnSetWithCopiesNumberedAcrossTheRun) {
  SetText(L"Gone", L"C:\\gone\\app.exe");
  env().MakeFile(Dir() + L"\\links\\old.lnk", "link");
  env().MakeFile(Junk(L"a.tmp"), "aaa");
  env().MakeFile(Junk(L"b.log"), "bbb");
  CError shortcut = FileProblem(11, Dir() + L"\\links\\old.lnk");
  Repair({ValueProblem(4, L"Gone", L"C:\\gone\\app.exe"), shortcut, FileProblem(13, Junk(L"a.tmp")),
          FileProblem(14, Junk(L"b.log"))});

  EXPECT_EQ(Value(L"Gone").first, 0u);
  EXPECT_FALSE(env().Exists(Junk(L"a.tmp")));
  EXPECT_FALSE(env().Exists(Dir() + L"\\links\\old.lnk"));
  const std::wstring reg_set = RunSet(L"Registry"), link_set = RunSet(L"Shortcut"),
                     junk_set = RunSet(L"Junk");
  EXPECT_EQ(Records(reg_set + L".dat"),
            std::vector<std::wstring>{L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=Gone::C:\\gone\\app.exe::"});
  EXPECT_EQ(Records(link_set + L".dat"),
            std::vector<std::wstring>{L"0::" + shortcut.FilePath + L"::" + link_set + L"\\OrvaneBK1.ovk::" + shortcut.Reason + L"::"});
  auto junk = Records(junk_set + L".dat");
  ASSERT_EQ(junk.size(), 2u);
  EXPECT_NE(junk[0].find(junk_set + L"\\OrvaneBK2.ovk"), std::wstring::npos);
  EXPECT_NE(junk[1].find(junk_set + L"\\OrvaneBK3.ovk"), std::wstring::npos);
  EXPECT_EQ(FileText(link_set + L"\\OrvaneBK1.ovk"), "link");
  EXPECT_EQ(FileText(junk_set + L"\\OrvaneBK2.ovk"), "aaa");
  EXPECT_EQ(FileText(junk_set + L"\\OrvaneBK3.ovk"), "bbb");
  EXPECT_TRUE(env().Exists(reg_set)) << "a registry set has its (empty) copy folder too";

  EXPECT_EQ(engine().Counters()[4].Repaired.load(), 1);
  EXPECT_EQ(engine().Counters()[13].Repaired.load(), 1);
  EXPECT_EQ(Outcome().repaired, 4);
  EXPECT_EQ(Outcome().sets, (std::vector<std::wstring>{reg_set + L".dat", link_set + L".dat", junk_set + L".dat"}));
  EXPECT_TRUE(env().Exists(RepairLogPath(files())));
}

TEST_F(RepairRunTest, MessagesComeInTheirOrderWithTheDisplayTexts) {
  SetText(L"V", L"x");
  MakeKey(kKey + L"\\Empty");
  env().MakeFile(Junk(L"a.tmp"));
  Repair({ValueProblem(4, L"V", L"x"), KeyProblem(7, kKey + L"\\Empty"), FileProblem(15, Junk(L"a.tmp"))});
  auto m = RepairMessages();
  ASSERT_EQ(m.size(), 8u);
  EXPECT_EQ(m[0].what, Report::RepairBegun);
  EXPECT_EQ(m[0].first, 3);
  const std::wstring texts[] = {L"HKEY_CURRENT_USER\\" + kKey + L"\\V", L"HKEY_CURRENT_USER\\" + kKey + L"\\Empty",
                                Junk(L"a.tmp")};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m[1 + 2 * i].what, Report::RepairingItem);
    EXPECT_EQ(m[1 + 2 * i].text, texts[i]);
    EXPECT_EQ(m[2 + 2 * i].what, Report::RepairProgress);
    EXPECT_EQ(m[2 + 2 * i].first, i + 1);
  }
  EXPECT_EQ(m[7].what, Report::RepairCompleted);
  EXPECT_EQ(m[7].first, 0);
  CError other;
  other.ErrorType = 9;
  EXPECT_EQ(RepairDisplayText(other), L"");
}

TEST_F(RepairRunTest, AnEmptyListOpensNoSetAndStillSavesTheRepairLog) {
  Repair({});
  auto m = RepairMessages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].what, Report::RepairBegun);
  EXPECT_EQ(m[0].first, 0);
  EXPECT_EQ(m[1].what, Report::RepairCompleted);
  EXPECT_FALSE(env().Exists(Root()));
  EXPECT_TRUE(env().Exists(RepairLogPath(files())));
}

TEST_F(RepairRunTest, KeptEntriesAreOnlyRecordedAndBackedUp) {
  SetText(L"App", L"C:\\gone\\app.exe");
  CError kept = ValueProblem(1, L"App", L"C:\\gone\\app.exe");
  ASSERT_TRUE(kept.KeepEntry);
  Repair({kept});
  EXPECT_EQ(Value(L"App").first, kRegSz);
  ASSERT_EQ(engine().RepairedEntries().size(), 1u);
  EXPECT_TRUE(engine().RepairedEntries()[0].SameLocation(kept.Item));
  EXPECT_EQ(engine().Counters()[1].Repaired.load(), 1);
  EXPECT_EQ(Records(RunSet(L"Registry") + L".dat").size(), 1u);
  CRegistryItemListEx saved;
  LoadRepairedEntries(files(), saved);
  EXPECT_EQ(saved.size(), 1u);
}

// Only what the record can bring back is removed, and a removal that fails is not counted:
// those problems go to the ignored ones and the end says how many.
TEST_F(RepairRunTest, ProblemsThatCannotBeRemovedSafelyAreNotCountedAsRepaired) {
  SetText(L"Changed", L"C:\\now\\exists.exe");
  SetValue(L"Binary", kRegBinary, {1, 2, 3, 0, 'x', 0});
  MakeKey(kKey + L"\\Parent\\Child");
  MakeKey(kKey + L"\\HasValue");
  SetText(L"v", L"kept", kRegSz, kKey + L"\\HasValue");
  MakeKey(kKey + L"\\Empty");
  CError unknown = FileProblem(13, Junk(L"x"));
  unknown.ErrorType = 7;
  Repair({ValueProblem(4, L"Changed", L"C:\\old\\gone.exe"),
          ValueProblem(12, L"Binary", L"\x0201\x0003", kRegBinary),
          KeyProblem(7, kKey + L"\\Parent"),
          KeyProblem(7, kKey + L"\\HasValue"),
          unknown,
          ValueProblem(4, L"NeverThere", L"x"),
          KeyProblem(7, kKey + L"\\Empty")});

  EXPECT_EQ(Value(L"Changed").first, kRegSz);
  EXPECT_EQ(Value(L"Binary").first, kRegBinary);
  EXPECT_TRUE(KeyExists(kKey + L"\\Parent\\Child"));
  EXPECT_EQ(Value(L"v", kKey + L"\\HasValue").first, kRegSz);
  EXPECT_FALSE(KeyExists(kKey + L"\\Empty"));
  EXPECT_EQ(Outcome().repaired, 2) << "the empty key, and the value that was already gone";
  ASSERT_EQ(Outcome().not_repaired.size(), 5u);
  EXPECT_EQ(Outcome().not_repaired[2].why, L"the key has subkeys");
  EXPECT_EQ(engine().Counters()[7].Repaired.load(), 1);
  EXPECT_EQ(engine().Counters()[7].Ignored.load(), 2);
  EXPECT_EQ(RepairMessages().back().first, 5);
  EXPECT_EQ(IgnoredLines().size(), 5u);
  EXPECT_EQ(IgnoredErrorsCount(reg()), 5);
  // The registry set holds the records of what was removed, nothing else.
  EXPECT_EQ(Records(RunSet(L"Registry") + L".dat").size(), 1u);
}

TEST_F(RepairRunTest, ALockedFileStaysWholeAndIsIgnored) {
  env().MakeFile(Junk(L"held.tmp"), "in use");
  env().MakeFile(Junk(L"free.tmp"), "free");
  ASSERT_TRUE(env().LockFile(Junk(L"held.tmp")));
  Repair({FileProblem(13, Junk(L"held.tmp")), FileProblem(13, Junk(L"free.tmp"))});
  env().UnlockFiles();
  EXPECT_EQ(FileText(Junk(L"held.tmp")), "in use");
  EXPECT_FALSE(env().Exists(Junk(L"free.tmp")));
  EXPECT_EQ(Outcome().repaired, 1);
  ASSERT_EQ(Outcome().not_repaired.size(), 1u);
  EXPECT_EQ(Outcome().not_repaired[0].display, Junk(L"held.tmp"));
  EXPECT_FALSE(env().Exists(RunSet(L"Junk") + L"\\OrvaneBK1.ovk"));
  EXPECT_EQ(FileText(RunSet(L"Junk") + L"\\OrvaneBK2.ovk"), "free");
  EXPECT_EQ(IgnoredLines().size(), 1u);
}

// Registry texts may hold the record terminator. A record holding one would split in the index
// file, and a restore would read the text after it as a record of its own: a value nobody had,
// anywhere the text says. Such a problem is left alone, and not kept as ignored either,
// where the same would happen.
TEST_F(RepairRunTest, AValueWhoseTextsHoldTheRecordTerminatorIsLeftAlone) {
  const std::wstring forged = L"x;;\r\n1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"\\Forged::ValueName=Run::C:\\evil.exe";
  SetText(L"Recent", forged);
  SetText(L"Plain", L"C:\\gone.exe");
  Repair({ValueProblem(12, L"Recent", forged), ValueProblem(12, L"Plain", L"C:\\gone.exe")});
  EXPECT_EQ(Value(L"Recent").first, kRegSz);
  EXPECT_EQ(Value(L"Plain").first, 0u);
  ASSERT_EQ(Outcome().not_repaired.size(), 1u);
  EXPECT_EQ(Outcome().not_repaired[0].why, L"its backup record could not be read back for sure");
  const std::wstring set = RunSet(L"Registry") + L".dat";
  ASSERT_EQ(Records(set).size(), 1u);
  EXPECT_TRUE(RestoreRegistry(files(), reg(), set).Complete());
  EXPECT_FALSE(KeyExists(kKey + L"\\Forged"));
  EXPECT_TRUE(IgnoredLines().empty());
  EXPECT_EQ(IgnoredErrorsCount(reg()), 0);
}

// A copy folder left by an older run (its index file gone) keeps its name and its copies: the
// new set takes a name of its own, so no copy of the new run can land on an old one.
TEST_F(RepairRunTest, CopiesOfAnOlderRunAreNeverTouched) {
  env().MakeFile(RunSet(L"Junk") + L"\\OrvaneBK1.ovk", "older copy");
  env().MakeFile(Junk(L"a.tmp"), "new");
  Repair({FileProblem(13, Junk(L"a.tmp"))});
  EXPECT_EQ(Outcome().repaired, 1);
  EXPECT_EQ(FileText(RunSet(L"Junk") + L"\\OrvaneBK1.ovk"), "older copy");
  EXPECT_EQ(FileText(SetPath(L"20130521_143200_Repair-2_Junk\\OrvaneBK1.ovk")), "new");
  EXPECT_EQ(Outcome().sets, std::vector<std::wstring>{SetPath(L"20130521_143200_Repair-2_Junk.dat")});
}

TEST_F(RepairRunTest, NothingIsRemovedWithoutAPlaceForItsBackup) {
  env().MakeFile(Root(), "a file where the backup folder should be");
  SetText(L"V", L"x");
  env().MakeFile(Junk(L"a.tmp"), "a");
  Repair({ValueProblem(4, L"V", L"x"), FileProblem(13, Junk(L"a.tmp"))});
  EXPECT_EQ(Value(L"V").first, kRegSz);
  EXPECT_EQ(FileText(Junk(L"a.tmp")), "a");
  EXPECT_EQ(Outcome().repaired, 0);
  ASSERT_EQ(Outcome().not_repaired.size(), 2u);
  EXPECT_NE(Outcome().not_repaired[0].why.find(L"no backup"), std::wstring::npos);
  EXPECT_EQ(RepairMessages().back().first, 2);
}

// A temporary file whose folders become empty takes them along, up to a folder that holds
// anything else; folder items (ending in a backslash) go when empty.
TEST_F(RepairRunTest, TemporaryFilesTakeTheirEmptiedFoldersAlong) {
  const std::wstring t = files().TempPath() + L"orvane-T";  // below the root section 15 walks
  DeleteFolderTree(files(), t);
  env().MakeFile(t + L"\\a\\b\\x.tmp", "x");
  env().MakeFile(t + L"\\keep.txt", "k");
  env().MakeFile(t + L"\\d\\y.tmp", "y");
  Repair({FileProblem(15, t + L"\\a\\b\\x.tmp"), FileProblem(15, t + L"\\d\\y.tmp"), FileProblem(15, t + L"\\d\\")});
  EXPECT_FALSE(env().Exists(t + L"\\a"));
  EXPECT_FALSE(env().Exists(t + L"\\d"));
  EXPECT_TRUE(env().Exists(t + L"\\keep.txt"));
  EXPECT_EQ(Outcome().repaired, 3);
  auto junk = Records(RunSet(L"Junk") + L".dat");
  ASSERT_EQ(junk.size(), 3u);
  EXPECT_EQ(junk[2], L"0::" + t + L"\\d\\::::The target file for " + t + L"\\d\\ file::") << "a folder gets no copy";
  DeleteFolderTree(files(), t);
}

// The temporary folders themselves stay when a repair empties them: programs expect them.
TEST_F(RepairRunTest, TheTemporaryFoldersStayWhenARepairEmptiesThem) {
  std::wstring temp = files().TempPath();
  temp.pop_back();
  const std::wstring cache = env().shell().SpecialFolder(kCsidlInternetCache);
  ASSERT_FALSE(cache.empty());
  env().MakeFile(temp + L"\\orvane-test.tmp", "x");
  env().MakeFile(cache + L"\\orvane-test.tmp", "y");
  env().MakeFile(temp + L"\\orvane-sub\\z.tmp", "z");
  Repair({FileProblem(15, temp + L"\\orvane-test.tmp"), FileProblem(15, cache + L"\\orvane-test.tmp"),
          FileProblem(15, temp + L"\\orvane-sub\\z.tmp")});
  EXPECT_EQ(Outcome().repaired, 3);
  EXPECT_TRUE(env().Exists(temp));
  EXPECT_TRUE(env().Exists(cache));
  EXPECT_FALSE(env().Exists(temp + L"\\orvane-sub")) << "a folder inside still goes";
}

TEST_F(RepairRunTest, TheRecycleBinIsEmptiedAndRecordedWithoutCopy) {
  CError bin = FileProblem(16, L"old.txt");
  Repair({bin});
  EXPECT_EQ(Outcome().repaired, 1);
  EXPECT_EQ(Records(RunSet(L"Junk") + L".dat"),
            std::vector<std::wstring>{L"3::old.txt::::" + bin.Reason + L"::"});
}

TEST_F(RepairRunTest, AStopLetsTheCurrentProblemFinishAndEndsTheRunProperly) {
  RepairItemHookObserver stopping;
  NoPacing no_pacing;
  CPelluraEngine stopped_engine(ports, no_pacing);
  std::vector<CError> problems;
  for (int i = 0; i < 5; ++i) {
    env().MakeFile(Junk(L"f" + std::to_wstring(i)), "x");
    problems.push_back(FileProblem(13, Junk(L"f" + std::to_wstring(i))));
  }
  for (const auto& p : problems) stopped_engine.ScanList().Add(p);
  stopping.at = 2;
  stopping.on_item = [&] { stopped_engine.Repair().Thread()->Running.store(0); };
  stopped_engine.Repair().Start(5, stopping);
  stopped_engine.Repair().Wait();

  std::vector<Reported> m = stopping.Reports();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back().what, Report::RepairCompleted);
  int texts = 0;
  std::intptr_t last_progress = 0;
  for (const auto& msg : m) {
    if (msg.what == Report::RepairingItem) ++texts;
    if (msg.what == Report::RepairProgress) last_progress = msg.first;
  }
  EXPECT_EQ(texts, 3);
  EXPECT_EQ(last_progress, 3);
  EXPECT_FALSE(env().Exists(Junk(L"f2")));
  EXPECT_TRUE(env().Exists(Junk(L"f3")));
  EXPECT_TRUE(env().Exists(RepairLogPath(files())));
  // Records of problems not reached are harmless: their copies were never made.
  EXPECT_EQ(Records(RunSet(L"Junk") + L".dat").size(), 5u);
  EXPECT_FALSE(env().Exists(RunSet(L"Junk") + L"\\OrvaneBK4.ovk"));
}

TEST_F(RepairRunTest, AStopKeepsTheChosenProblemsItNeverReachedWithTheIgnored) {
  RepairItemHookObserver stopping;
  std::vector<std::wstring> paths;
  for (int i = 0; i < 6; ++i) {
    paths.push_back(Junk(L"g" + std::to_wstring(i)));
    env().MakeFile(paths.back(), "x");
    engine().ScanList().Add(FileProblem(i % 2 ? 13 : 15, paths.back()));
  }
  // g2 is left out by the user; the stop comes while the second chosen problem (g1) is repaired.
  stopping.at = 1;
  stopping.on_item = [&] { engine().Repair().RequestStop(); };
  engine().Repair().StartSelected({true, true, false, true, true, true}, stopping);
  engine().Repair().Wait();

  const RepairOutcome& outcome = engine().Repair().Outcome();
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.handled, 2);
  EXPECT_EQ(outcome.repaired, 2);
  EXPECT_EQ(outcome.unreached, 3);
  EXPECT_TRUE(outcome.not_repaired.empty()) << "not reached is not failed";
  for (int i : {2, 3, 4, 5}) EXPECT_TRUE(env().Exists(paths[static_cast<std::size_t>(i)])) << i;
  // Kept exactly as the unselected one: in the file, in the count, in the sections' Ignored.
  EXPECT_EQ(IgnoredErrorsCount(reg()), 4);
  EXPECT_EQ(engine().Counters()[13].Ignored.load() + engine().Counters()[15].Ignored.load(), 4);
  EXPECT_EQ(engine().Counters()[13].Ignored.load(), 2) << "g3 and g5";
  EXPECT_EQ(engine().Ignored().Load().loaded, 4);
  std::vector<std::wstring> kept;
  for (std::size_t i = 0; i < engine().ScanList().Count(); ++i) kept.push_back(engine().ScanList().At(i).FilePath);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::wstring>{paths[2], paths[3], paths[4], paths[5]}));
}

TEST_F(RepairRunTest, ARunThatIsNotStoppedKeepsNothingBack) {
  for (int i = 0; i < 3; ++i) {
    env().MakeFile(Junk(L"h" + std::to_wstring(i)), "x");
    engine().ScanList().Add(FileProblem(13, Junk(L"h" + std::to_wstring(i))));
  }
  RecordingObserver observer;
  engine().Repair().Start(3, observer);
  engine().Repair().Wait();
  EXPECT_FALSE(engine().Repair().Outcome().stopped);
  EXPECT_EQ(engine().Repair().Outcome().unreached, 0);
  EXPECT_EQ(IgnoredErrorsCount(reg()), 0);
}

// Stops at the first step of a pause it is asked to sleep.
class InterruptingClock : public TestClock {
 public:
  RepairPacing* pacing = nullptr;
  void Sleep(std::uint32_t ms) override {
    TestClock::Sleep(ms);
    pacing->Interrupt();
  }
};

TEST(RepairPacing, AnInterruptCutsThePauseShortAndSkipsTheRest) {
  InterruptingClock clock;
  WindowRepairPacing pacing(clock);
  clock.pacing = &pacing;
  pacing.Begin(3);  // one second each
  pacing.AfterProblem();
  pacing.AfterProblem();
  pacing.AtEnd();
  EXPECT_EQ(clock.Sleeps(), std::vector<std::uint32_t>{WindowRepairPacing::kPauseStepMs});
  // The next run pauses again.
  pacing.Begin(3);
  pacing.AfterProblem();
  EXPECT_EQ(clock.Sleeps().size(), 2u);
}

TEST(RepairPacing, WindowPausesAddUpToTenSecondsAtMost) {
  struct Row {
    std::int64_t problems;
    std::uint32_t pause;
  };
  for (const Row& row : {Row{0, 1000}, Row{3, 1000}, Row{9, 1000}, Row{10, 909}, Row{100, 99}, Row{20000, 0}}) {
    TestClock clock;
    WindowRepairPacing pacing(clock);
    pacing.Begin(row.problems);
    for (std::int64_t i = 0; i < row.problems; ++i) pacing.AfterProblem();
    pacing.AtEnd();
    // Each pause is slept in short steps, so that a stop never waits for a whole one.
    std::uint64_t total = 0;
    for (std::uint32_t ms : clock.Sleeps()) {
      EXPECT_LE(ms, WindowRepairPacing::kPauseStepMs) << row.problems;
      total += ms;
    }
    EXPECT_EQ(total, static_cast<std::uint64_t>(row.pause) * static_cast<std::uint64_t>(row.problems + 1))
        << row.problems;
    EXPECT_LE(total, 10000u) << row.problems;
  }
}

TEST_F(RepairRunTest, RepairsStartedFromTheEngineDoNotPauseUnlessAPacingIsSet) {
  Repair({FileProblem(16, L"x")});
  EXPECT_TRUE(clock.Sleeps().empty());
  WindowRepairPacing window(clock);
  engine().Repair().SetPacing(window);
  Repair({FileProblem(16, L"x"), FileProblem(16, L"y")});
  std::uint32_t slept = 0;
  for (std::uint32_t ms : clock.Sleeps()) slept += ms;
  EXPECT_EQ(slept, 3000u) << "a second after each problem and at the end";
}

// The browser cleaners, with recording stand-ins for the three families.
class BrowserRepairTest : public RepairTest {
 protected:
  std::vector<std::pair<int, int>> calls;  // browser, section
  std::mutex calls_mutex;
  // Called inside every stand-in cleaner: browser, section, the cleaner's stop flag.
  std::function<void(int, int, const std::atomic<bool>*)> during;
  CRepairErrorsThread* running = nullptr;  // the thread of the run in progress
  bool firefox_fails = false;
  bool ie_throws = false;
  std::wstring chrome_locked_profile;  // its database stays locked

  BrowserCleaners Cleaners() {
    auto record = [this](int browser) {
      return [this, browser](int section, std::vector<std::wstring>* failed_sources, std::vector<std::wstring>*,
                             const std::atomic<bool>* stop) {
        {
          std::lock_guard<std::mutex> lock(calls_mutex);  // the cache section runs on a thread of its own
          calls.emplace_back(browser, section);
        }
        if (during) during(browser, section, stop);
        if (stop && stop->load()) return false;
        if (browser == 0 && ie_throws) throw std::runtime_error("cleaner failed");
        if (browser == 2 && !chrome_locked_profile.empty()) {
          failed_sources->push_back(chrome_locked_profile);
          return false;
        }
        return !(browser == 1 && firefox_fails);
      };
    };
    return {record(0), record(1), record(2)};
  }
  RepairOutcome Run(const std::vector<CError>& problems, std::vector<std::wstring> selection) {
    CErrorListEx list;
    for (const auto& p : problems) list.Add(p);
    NoRepairPacing pacing;
    CRegistryItemListEx repaired;
    CRepairErrorsThread thread(ports, observer, engine().Counters(), repaired, pacing, Cleaners());
    thread.Problems = &list;
    thread.Limit = static_cast<std::int32_t>(problems.size());
    thread.BrowserSelection = std::move(selection);
    running = &thread;
    thread.Start();
    thread.Wait();
    running = nullptr;
    return thread.Outcome();
  }
  CError Trace(int section) { return FileProblem(section, Dir() + L"\\profile\\trace" + std::to_wstring(section)); }
};

TEST_F(BrowserRepairTest, EachCleanerRunsOncePerRunInBrowserOrder) {
  RepairOutcome outcome = Run({Trace(17), Trace(18), Trace(18), Trace(20), Trace(21)}, {L"1", L"1", L"1"});
  std::vector<std::pair<int, int>> expected = {{0, 17}, {1, 17}, {2, 17}, {0, 18}, {1, 18},
                                               {2, 18}, {1, 20}, {2, 20}, {1, 21}, {2, 21}};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(outcome.repaired, 5);
  EXPECT_EQ(engine().Counters()[18].Repaired.load(), 2);
  EXPECT_EQ(Records(RunSet(L"Internet") + L".dat").size(), 5u) << "recorded, without copies";
}

TEST_F(BrowserRepairTest, OnlySelectedBrowsersRun) {
  Run({Trace(19), Trace(19)}, {L"0", L"0", L"1"});
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{2, 19}}));
}

TEST_F(BrowserRepairTest, ACleanerThatFailsOrThrowsLeavesItsSectionUnrepaired) {
  firefox_fails = true;
  ie_throws = true;
  RepairOutcome outcome = Run({Trace(17), Trace(17), Trace(20)}, {L"1", L"1", L"1"});
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 17}, {1, 17}, {2, 17}, {1, 20}, {2, 20}}));
  EXPECT_EQ(outcome.repaired, 0);
  EXPECT_EQ(outcome.not_repaired.size(), 3u);
  EXPECT_EQ(outcome.not_repaired[0].why, L"a browser cleaner could not remove every trace");
}

// A locked database of one profile keeps back that profile's problems; the other profiles'
// problems of the same section count as repaired.
TEST_F(BrowserRepairTest, ALockedProfileKeepsBackOnlyItsOwnProblems) {
  chrome_locked_profile = L"Microsoft Edge, profile Profile 1";
  auto titled = [this](const std::wstring& source) {
    CError p = Trace(17);
    p.FilePath = L"hostkey - example.net path - / name - sid value - " + source;
    p.ErrorTitle = SourceTitle(L"Internet Cookie", source);
    return p;
  };
  RepairOutcome outcome = Run({titled(L"Microsoft Edge, profile Profile 1"), titled(L"Microsoft Edge, profile Default"),
                               titled(L"Firefox, profile abc.default")},
                              {L"0", L"1", L"1"});
  EXPECT_EQ(outcome.repaired, 2);
  ASSERT_EQ(outcome.not_repaired.size(), 1u);
  EXPECT_NE(outcome.not_repaired[0].display.find(L"Profile 1"), std::wstring::npos) << ToUtf8(outcome.not_repaired[0].display);
}

// A browser trace names an address or a row, not a file: the section's cleaner removes it.
// Texts Windows refuses as file names, or that a record cannot carry, are still repaired.
TEST_F(BrowserRepairTest, AddressesAndRowsAreRepairedByTheirCleanerAlone) {
  const std::wstring cache_file = Dir() + L"\\cache\\entry1";
  env().MakeFile(cache_file);
  struct Case {
    int section;
    std::wstring text;
  };
  const Case cases[] = {
      {18, L"https://example.com/search?q=a*b|c&d=<e>"},
      {17, L"http://[::1]:8080/login \"quoted\""},
      {21, L"note: first line;;\r\nsecond line"},
      {19, cache_file},
  };
  std::vector<CError> problems;
  for (const Case& c : cases) problems.push_back(FileProblem(c.section, c.text));
  RepairOutcome outcome = Run(problems, {L"1", L"1", L"1"});
  for (const auto& failed : outcome.not_repaired) ADD_FAILURE() << ToUtf8(failed.display) << ": " << ToUtf8(failed.why);
  EXPECT_EQ(outcome.repaired, 4);
  EXPECT_FALSE(env().Exists(cache_file)) << "a trace that is a file is deleted by its own action";
  EXPECT_EQ(IgnoredErrorsCount(reg()), 0);

  // Every trace is recorded, each as a well-formed record; the one with "::" says it was escaped.
  const std::vector<std::wstring> records = Records(RunSet(L"Internet") + L".dat");
  ASSERT_EQ(records.size(), 4u);
  FileRecord ipv6;
  ASSERT_TRUE(ReadFileRecord(records[1], &ipv6)) << ToUtf8(records[1]);
  EXPECT_EQ(ipv6.target, L"http://[:%3A1]:8080/login \"quoted\"");
  EXPECT_NE(ipv6.reason.find(L"percent escapes"), std::wstring::npos);
  FileRecord row;
  ASSERT_TRUE(ReadFileRecord(records[2], &row)) << ToUtf8(records[2]);
  EXPECT_EQ(row.target, L"note: first line;%3B\r\nsecond line");
}

// Signals between the stand-in cleaners of two threads; waits are bounded, so that a cleaner
// that never comes fails the test instead of hanging it.
struct Signal {
  std::mutex mutex;
  std::condition_variable changed;
  bool set = false;
  void Set() {
    std::lock_guard<std::mutex> lock(mutex);
    set = true;
    changed.notify_all();
  }
  bool Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [this] { return set; });
  }
};

// The cache is cleaned beside the other browser sections: the history cleaner waits here
// for the cache cleaner to begin, which only a cleaner on another thread can do.
TEST_F(BrowserRepairTest, TheCacheIsCleanedBesideTheOtherBrowserSections) {
  Signal cache_began;
  bool history_saw_cache = false;
  during = [&](int, int section, const std::atomic<bool>*) {
    if (section == 19) cache_began.Set();
    if (section == 18) history_saw_cache = cache_began.Wait();
  };
  RepairOutcome outcome = Run({Trace(17), Trace(18), Trace(19), Trace(20)}, {L"1", L"1", L"0"});
  EXPECT_TRUE(history_saw_cache);
  EXPECT_EQ(outcome.repaired, 4);
  // Internet Explorer's cleaners share one index and stay on the repair's thread, in order.
  std::vector<std::pair<int, int>> ie_calls;
  for (const auto& call : calls)
    if (call.first == 0) ie_calls.push_back(call);
  EXPECT_EQ(ie_calls, (std::vector<std::pair<int, int>>{{0, 17}, {0, 18}, {0, 19}}));
}

// Each browser's cache has a thread of its own: here each cleaner waits for the other to
// begin, which only two cleaners side by side can both see.
TEST_F(BrowserRepairTest, EachBrowsersCacheIsCleanedBesideTheOther) {
  Signal firefox_began, chrome_began;
  bool firefox_saw_chrome = false, chrome_saw_firefox = false;
  during = [&](int browser, int section, const std::atomic<bool>*) {
    if (section != 19) return;
    if (browser == 1) {
      firefox_began.Set();
      firefox_saw_chrome = chrome_began.Wait();
    } else if (browser == 2) {
      chrome_began.Set();
      chrome_saw_firefox = firefox_began.Wait();
    }
  };
  RepairOutcome outcome = Run({Trace(18), Trace(19), Trace(20)}, {L"0", L"1", L"1"});
  EXPECT_TRUE(firefox_saw_chrome);
  EXPECT_TRUE(chrome_saw_firefox);
  EXPECT_EQ(outcome.repaired, 3);
}

// A repair stopped before it reaches the cache stops the cache's clean too, and counts none
// of its traces.
TEST_F(BrowserRepairTest, StoppingTheRepairStopsTheCacheCleanStartedAhead) {
  Signal cache_began;
  bool cache_saw_stop = false;
  during = [&](int, int section, const std::atomic<bool>* stop) {
    if (section == 19) {
      cache_began.Set();
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!stop->load() && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
      cache_saw_stop = stop->load();
    }
    if (section == 17 && cache_began.Wait()) running->Running.store(0);  // as the Stop button does
  };
  RepairOutcome outcome = Run({Trace(17), Trace(19), Trace(19)}, {L"0", L"1", L"0"});
  EXPECT_TRUE(cache_saw_stop);
  EXPECT_EQ(outcome.handled, 1);
  EXPECT_EQ(outcome.repaired, 1);
  EXPECT_EQ(engine().Counters()[19].Repaired.load(), 0);
}

TEST_F(BrowserRepairTest, AddressesStayUnrepairedWhenTheirCleanerFails) {
  firefox_fails = true;
  RepairOutcome outcome = Run({FileProblem(18, L"https://example.com/?q=1")}, {L"0", L"1", L"0"});
  EXPECT_EQ(outcome.repaired, 0);
  ASSERT_EQ(outcome.not_repaired.size(), 1u);
  EXPECT_EQ(outcome.not_repaired[0].why, L"a browser cleaner could not remove every trace");
}

TEST(BrowserTraceTest, OnlyFullPathsOfFilesNameAFile) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"C:\\Users\\a\\Cache\\f_000001", true},
      {L"\\\\server\\share\\cookie.txt", true},
      {L"https://example.com/", false},
      {L"C:\\dir\\a?b", false},
      {L"C:\\dir\\a:stream", false},
      {L"\\\\?\\C:\\x", false},
      {L"relative\\file", false},
      {L"", false},
  };
  for (const auto& [text, file] : cases) EXPECT_EQ(NamesAFile(text), file) << ToUtf8(text);
}

}  // namespace orvane_test
