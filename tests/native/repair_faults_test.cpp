// Faults only the in-memory platform can stage: a full disk, a value the registry refuses to
// delete, a crash at every point of a repair followed by the loss of unflushed data.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>

#include "platform/memory/memory_files.h"
#include "platform/memory/memory_registry.h"
#include "repair/backup_set_list.h"
#include "repair/ignored_problems_file.h"
#include "repair/record_reader.h"
#include "repair/repair_log.h"
#include "support/backup_audit.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

class RepairFaultsTest : public RepairTest {
 protected:
  MemoryFiles& memory_files() { return dynamic_cast<MemoryFiles&>(files()); }
  MemoryRegistry& memory_registry() { return dynamic_cast<MemoryRegistry&>(reg()); }
};

TEST_F(RepairFaultsTest, RecordsAreFlushedOncePerBatchNotPerProblem) {
  std::vector<CError> problems;
  for (int i = 0; i < 600; ++i) {
    SetText(L"v" + std::to_wstring(i), L"C:\\gone.exe");
    problems.push_back(ValueProblem(4, L"v" + std::to_wstring(i), L"C:\\gone.exe"));
  }
  std::size_t before = memory_files().FlushCount();
  Repair(problems);
  EXPECT_EQ(Outcome().repaired, 600);
  EXPECT_EQ(memory_files().FlushCount() - before, (600 + kRepairBatchSize - 1) / kRepairBatchSize);
}

// The cleaners of a browser section remove all its traces when its first trace is repaired;
// the records of its later batches have nothing left to protect and are flushed once, when
// the run ends, so that a power loss afterwards still finds every one of them.
TEST_F(RepairFaultsTest, BrowserTracesAfterTheirCleanerRanAreFlushedOnceAtTheEnd) {
  const std::size_t count = 3 * kRepairBatchSize + 5;
  std::vector<CError> problems;
  for (std::size_t i = 0; i < count; ++i)
    problems.push_back(FileProblem(18, L"https://example.com/page" + std::to_wstring(i)));
  engine().SetBrowserSelection({L"0", L"1", L"1"});  // no profiles here: each cleaner finds nothing
  std::size_t before = memory_files().FlushCount();
  Repair(problems);
  EXPECT_EQ(Outcome().repaired, static_cast<std::int32_t>(count));
  EXPECT_EQ(memory_files().FlushCount() - before, 2u) << "the first batch, then once at the end";
  memory_files().SimulatePowerLoss();
  ASSERT_EQ(Outcome().sets.size(), 1u);
  EXPECT_EQ(Records(Outcome().sets[0]).size(), count);

  // A registry problem after them still has its records flushed before its removal.
  problems.push_back(ValueProblem(4, L"v", L"C:\\gone.exe"));
  SetText(L"v", L"C:\\gone.exe");
  before = memory_files().FlushCount();
  Repair(problems);
  EXPECT_EQ(Outcome().repaired, static_cast<std::int32_t>(count + 1));
  EXPECT_EQ(memory_files().FlushCount() - before, 3u) << "first batch, the registry set's batch, the end";
}

TEST_F(RepairFaultsTest, AFullDiskWhileWritingRecordsRemovesNothingOfThatSet) {
  std::vector<CError> problems;
  for (int i = 0; i < 5; ++i) {
    SetText(L"v" + std::to_wstring(i), L"C:\\gone.exe");
    problems.push_back(ValueProblem(4, L"v" + std::to_wstring(i), L"C:\\gone.exe"));
  }
  memory_files().SetFreeSpace(150);  // part of the first record fits
  Repair(problems);
  memory_files().SetFreeSpace(-1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Value(L"v" + std::to_wstring(i)).first, kRegSz) << i;
  EXPECT_EQ(Outcome().repaired, 0);
  EXPECT_EQ(Outcome().not_repaired.size(), 5u);
  // The cut-off record keeps the set from being taken for a complete one.
  CBackupSetList list(ports);
  list.Reload();
  ASSERT_EQ(list.Rows().size(), 1u);
  RestoreOutcome outcome;
  list.Restore(0, &outcome);
  EXPECT_FALSE(outcome.Complete());
  EXPECT_EQ(list.Rows().size(), 1u);
}

// A file on another volume is copied, the copy flushed, and only then the original deleted;
// a copy that does not fit leaves the original where it is and no half copy behind.
TEST_F(RepairFaultsTest, FilesOnAnotherVolumeAreCopiedFirstAndKeptWhenTheDiskIsFull) {
  memory_files().AddFile(L"D:\\temp\\small.tmp", "small");
  memory_files().AddFile(L"D:\\temp\\large.tmp", std::string(4000, 'L'));
  memory_files().SetFreeSpace(1500);  // the records and the small copy fit, the large one not
  Repair({FileProblem(13, L"D:\\temp\\small.tmp"), FileProblem(13, L"D:\\temp\\large.tmp")});
  memory_files().SetFreeSpace(-1);
  EXPECT_FALSE(env().Exists(L"D:\\temp\\small.tmp"));
  EXPECT_EQ(FileText(L"D:\\temp\\large.tmp"), std::string(4000, 'L'));
  EXPECT_EQ(Outcome().repaired, 1);
  ASSERT_EQ(Outcome().not_repaired.size(), 1u);
  EXPECT_NE(Outcome().not_repaired[0].why.find(L"disk is full"), std::wstring::npos);
  const std::wstring copies = RunSet(L"Junk");
  EXPECT_FALSE(env().Exists(copies + L"\\OrvaneBK2.ovk"));
  memory_files().SimulatePowerLoss();
  EXPECT_EQ(FileText(copies + L"\\OrvaneBK1.ovk"), "small") << "the copy was on the disk before the delete";
}

TEST_F(RepairFaultsTest, AValueTheRegistryRefusesToDeleteIsNotCountedAsRepaired) {
  SetText(L"Held", L"C:\\gone.exe");
  SetText(L"Free", L"C:\\gone.exe");
  memory_registry().SetMutationGate([](const std::wstring& target) { return target != L"Held"; });
  Repair({ValueProblem(4, L"Held", L"C:\\gone.exe"), ValueProblem(4, L"Free", L"C:\\gone.exe")});
  memory_registry().SetMutationGate(nullptr);
  EXPECT_EQ(Value(L"Held").first, kRegSz);
  EXPECT_EQ(Value(L"Free").first, 0u);
  ASSERT_EQ(Outcome().not_repaired.size(), 1u);
  EXPECT_NE(Outcome().not_repaired[0].why.find(L"cannot be deleted"), std::wstring::npos);
}

// An application path is only recorded in the repair log: when the log cannot be written the
// entry stays and a later scan would find it again, so it is neither counted nor told as repaired.
TEST_F(RepairFaultsTest, AProblemOnlyRecordedIsNotRepairedWhenTheRepairLogCannotBeWritten) {
  SetText(L"AppPath", L"C:\\gone.exe");
  SetText(L"Run", L"C:\\gone.exe");
  const std::wstring log = RepairLogPath(files());
  memory_files().SetMutationGate([&log](const std::wstring& path) { return path.compare(0, log.size(), log) != 0; });
  Repair({ValueProblem(1, L"AppPath", L"C:\\gone.exe"), ValueProblem(4, L"Run", L"C:\\gone.exe")});
  memory_files().SetMutationGate(nullptr);
  EXPECT_EQ(Value(L"AppPath").first, kRegSz);
  EXPECT_EQ(Value(L"Run").first, 0u) << "a removed value is repaired all the same";
  EXPECT_EQ(Outcome().repaired, 1);
  ASSERT_EQ(Outcome().not_repaired.size(), 1u);
  EXPECT_EQ(Outcome().not_repaired[0].why, L"the repair log could not be written");
  EXPECT_EQ(engine().Counters()[1].Repaired.load(), 0);
  EXPECT_EQ(engine().Counters()[1].Ignored.load(), 1);
  EXPECT_EQ(engine().Counters()[4].Repaired.load(), 1);
  EXPECT_EQ(IgnoredErrorsCount(reg()), 1) << "kept for a later repair";
}

TEST_F(RepairFaultsTest, FilesStayWhenTheirCopyFolderCannotBeMade) {
  std::vector<CError> problems;
  for (int i = 0; i < 103; ++i) {
    std::wstring path = env().Scratch() + L"\\t\\f" + std::to_wstring(i);
    env().MakeFile(path, "x");
    problems.push_back(FileProblem(13, path));
  }
  memory_files().SetMutationGate([](const std::wstring& path) { return !EndsWith(path, L"\\101"); });
  Repair(problems);
  memory_files().SetMutationGate(nullptr);
  EXPECT_EQ(Outcome().repaired, 100);
  ASSERT_EQ(Outcome().not_repaired.size(), 3u);
  EXPECT_EQ(Outcome().not_repaired[0].why, L"the backup folder is missing");
  EXPECT_EQ(FileText(env().Scratch() + L"\\t\\f102"), "x");
}

TEST_F(RepairFaultsTest, TheListShowsTheIndexFileCreationTime) {
  memory_files().SetTime(1369146720);
  OpenSet(L"Registry");
  CBackupSetList list(ports);
  list.Reload();
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Rows()[0].date, L"Tuesday, May 21, 2013 14:32");
  EXPECT_EQ(list.Rows()[0].name, L"Registry repair");
}

// A crash after any number of changes, then a power loss that takes everything not flushed:
// whatever is gone from the registry or the disk has its record, and its copy where one is due.
class RepairCrashTest : public EngineTest {
 protected:
  // Small batches, so that a run crosses several batch boundaries.
  static constexpr int kValues = 40, kKeys = 6, kFiles = 45;
  static constexpr std::size_t kBatch = 16;

  CrashItems Items() {
    CrashItems items;
    items.key = L"Software\\OrvaneTest\\Crash";
    for (int i = 0; i < kValues; ++i)
      items.values.emplace_back(L"v" + std::to_wstring(i), L"C:\\gone\\v" + std::to_wstring(i) + L".exe");
    for (int i = 0; i < kKeys; ++i) items.keys.push_back(items.key + L"\\Empty" + std::to_wstring(i));
    for (int i = 0; i < kFiles; ++i)
      items.files.emplace_back(env().Scratch() + L"\\d" + std::to_wstring(i % 7) + L"\\f" + std::to_wstring(i) + L".tmp",
                               "content of " + std::to_string(i));
    return items;
  }

  // One repair whose process dies after `allowed` changes (negative: never).
  BackupAudit::Count RunUntilCrash(long allowed, long* changes_made) {
    env().Reset();
    observer.Clear();
    ports = env().Install(clock);
    CrashItems items = Items();
    CErrorListEx list;
    for (const CError& p : SeedCrashItems(reg(), env(), items)) list.Add(p);
    auto& memory = dynamic_cast<MemoryFiles&>(files());
    auto& registry = dynamic_cast<MemoryRegistry&>(reg());
    std::atomic<long> changes{0};
    auto gate = [&changes, allowed](const std::wstring&) {
      long before = changes.fetch_add(1);
      return allowed < 0 || before < allowed;
    };
    memory.SetMutationGate(gate);
    registry.SetMutationGate(gate);
    {
      SectionCounters counters;
      CRegistryItemListEx repaired;
      NoRepairPacing pacing;
      BrowserRun browsers;
      CRepairErrorsThread thread(ports, observer, counters, repaired, pacing,
                                 DefaultBrowserCleaners(ports, browsers, observer));
      thread.Problems = &list;
      thread.Limit = static_cast<std::int32_t>(list.Count());
      thread.BatchSize = kBatch;
      thread.Start();
      thread.Wait();
      list.Clear();
    }
    memory.SetMutationGate(nullptr);
    registry.SetMutationGate(nullptr);
    if (changes_made) *changes_made = changes.load();
    memory.SimulatePowerLoss();
    return BackupAudit::Read(files()).Check(reg(), files(), items);
  }
};

TEST_F(RepairCrashTest, EveryRemovedItemHasItsBackupAtEveryCrashPoint) {
  long total_changes = 0;
  BackupAudit::Count full = RunUntilCrash(-1, &total_changes);
  ASSERT_EQ(full.lost, 0);
  ASSERT_EQ(full.removed, kValues + kKeys + kFiles);
  ASSERT_GT(total_changes, full.removed + 2 * (full.removed / static_cast<long>(kBatch)));
  int runs = 1, checked = full.checked, lost = 0;
  for (long crash_at = 0; crash_at <= total_changes; ++crash_at, ++runs) {
    BackupAudit::Count c = RunUntilCrash(crash_at, nullptr);
    EXPECT_EQ(c.lost, 0) << "crash after " << crash_at << " changes";
    checked += c.checked;
    lost += c.lost;
  }
  std::printf("[ crash test ] %d runs, %ld crash points, %d items checked, %d items lost\n", runs,
              total_changes + 1, checked, lost);
}

}  // namespace orvane_test
