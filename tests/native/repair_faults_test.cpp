// Faults only the in-memory platform can stage: a full disk, a value the registry refuses to
// delete, a crash at every point of a repair followed by the loss of unflushed data.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>

#include "platform/memory/memory_files.h"
#include "platform/memory/memory_registry.h"
#include "repair/backup_set_list.h"
#include "repair/record_reader.h"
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
  const std::wstring copies = SetPath(L"20130521_1432_Junk");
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

TEST_F(RepairFaultsTest, TheListShowsTheIndexFileCreationTime) {
  memory_files().SetTime(1369146720);
  OpenBackupSet(files(), clock, L"Registry");
  CBackupSetList list(ports);
  list.Reload();
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Rows()[0].date, L"Tuesday, May 21, 2013 14:32");
  EXPECT_EQ(list.Rows()[0].name, L"Registry Cleaner");
}

// A crash after any number of changes, then a power loss that takes everything not flushed:
// whatever is gone from the registry or the disk has its record, and its copy where one is due.
class RepairCrashTest : public EngineTest {
 protected:
  static constexpr RegKeyHandle kRoot = kHkeyCurrentUser;
  const std::wstring kKey = L"Software\\OrvaneTest\\Crash";
  // Small batches, so that a run crosses several batch boundaries.
  static constexpr int kValues = 40, kKeys = 6, kFiles = 45;
  static constexpr std::size_t kBatch = 16;

  struct Backups {
    std::map<std::wstring, RegistryRecord> values;  // by value name
    std::map<std::wstring, bool> keys;
    std::map<std::wstring, std::wstring> copies;    // target -> copy
  };

  std::vector<CError> Seed() {
    std::vector<CError> problems;
    RegistryKey key;
    EXPECT_EQ(key.Create(reg(), kRoot, kKey), kOk);
    for (int i = 0; i < kValues; ++i) {
      std::wstring name = L"v" + std::to_wstring(i), data = L"C:\\gone\\" + name + L".exe";
      reg().SetValue(key.Handle(), name, kRegSz, EncodeUtf16le(data, true));
      CError e;
      e.ErrorType = 1;
      e.Section = 4;
      e.Item = {1, kRoot, L"HKEY_CURRENT_USER", kKey, name, data, 0};
      problems.push_back(e);
    }
    for (int i = 0; i < kKeys; ++i) {
      RegistryKey empty;
      empty.Create(reg(), kRoot, kKey + L"\\Empty" + std::to_wstring(i));
      CError e;
      e.ErrorType = 2;
      e.Section = 7;
      e.Item = {0, kRoot, L"HKEY_CURRENT_USER", kKey + L"\\Empty" + std::to_wstring(i), L"", L"", 0};
      problems.push_back(e);
    }
    for (int i = 0; i < kFiles; ++i) {
      std::wstring path = FilePath(i);
      env().MakeFile(path, "content of " + std::to_string(i));
      CError e;
      e.ErrorType = 0;
      e.Section = i % 3 == 0 ? 11 : (i % 3 == 1 ? 13 : 15);
      e.FilePath = path;
      problems.push_back(e);
    }
    return problems;
  }
  std::wstring FilePath(int i) {
    return env().Scratch() + L"\\d" + std::to_wstring(i % 7) + L"\\f" + std::to_wstring(i) + L".tmp";
  }

  Backups ReadBackups() {
    Backups b;
    for (const std::wstring& index : FindBackupSetPaths(files())) {
      std::wstring text;
      if (!ReadDataFile(files(), index, &text)) continue;
      for (const std::wstring& record : SplitRecords(text)) {
        RegistryRecord r;
        FileRecord f;
        if (ReadRegistryRecord(record, &r)) {
          if (r.kind == 1) b.values[r.item.ValueName] = r;
          else b.keys[r.item.SubKey] = true;
        } else if (ReadFileRecord(record, &f)) {
          b.copies[f.target] = f.copy;
        }
      }
    }
    return b;
  }

  // Items gone without a backup that brings them back.
  int LostItems(const Backups& b, int* checked) {
    int lost = 0;
    RegistryKey key;
    key.Open(reg(), kRoot, kKey, RegAccess::Read);
    for (int i = 0; i < kValues; ++i, ++*checked) {
      std::wstring name = L"v" + std::to_wstring(i), data = L"C:\\gone\\" + name + L".exe";
      std::uint32_t type = 0;
      std::vector<std::uint8_t> bytes;
      if (key.ReadRaw(name, 4096, &type, &bytes) == kOk) continue;
      auto it = b.values.find(name);
      if (it == b.values.end() || it->second.item.ValueData != data || it->second.item.ValueType != 1) ++lost;
    }
    for (int i = 0; i < kKeys; ++i, ++*checked) {
      std::wstring sub = kKey + L"\\Empty" + std::to_wstring(i);
      RegistryKey k;
      if (k.Open(reg(), kRoot, sub, RegAccess::Read) == kOk) continue;
      if (!b.keys.count(sub)) ++lost;
    }
    for (int i = 0; i < kFiles; ++i, ++*checked) {
      std::string want = "content of " + std::to_string(i);
      std::vector<std::uint8_t> bytes;
      if (files().ReadFile(FilePath(i), &bytes) == kOk) {
        if (std::string(bytes.begin(), bytes.end()) != want) ++lost;
        continue;
      }
      auto it = b.copies.find(FilePath(i));
      if (it == b.copies.end() || files().ReadFile(it->second, &bytes) != kOk ||
          std::string(bytes.begin(), bytes.end()) != want)
        ++lost;
    }
    return lost;
  }

  // One repair whose process dies after `allowed` changes (negative: never).
  int RunUntilCrash(long allowed, int* checked, long* changes_made) {
    env().Reset();
    sink.Clear();
    ports = env().Install(sink, clock);
    std::vector<CError> problems = Seed();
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
      CErrorListEx list;
      for (const auto& p : problems) list.Add(p);
      problems.clear();
      SectionCounters counters;
      CRegistryItemListEx repaired;
      NoRepairPacing pacing;
      CRepairErrorsThread thread(ports, counters, repaired, pacing);
      thread.Problems = &list;
      thread.Limit = static_cast<std::int32_t>(list.Count());
      thread.BatchSize = kBatch;
      thread.Start();
      thread.Wait();
      list.Clear();
    }
    memory.SetMutationGate(nullptr);
    registry.SetMutationGate(nullptr);
    if (allowed < 0) *changes_made = changes.load();
    memory.SimulatePowerLoss();
    return LostItems(ReadBackups(), checked);
  }
};

TEST_F(RepairCrashTest, EveryRemovedItemHasItsBackupAtEveryCrashPoint) {
  int checked = 0;
  long total_changes = 0;
  ASSERT_EQ(RunUntilCrash(-1, &checked, &total_changes), 0);
  ASSERT_GT(total_changes, kValues + kKeys + kFiles + 2 * ((kValues + kKeys + kFiles) / kBatch));
  int runs = 1, lost = 0;
  for (long crash_at = 0; crash_at <= total_changes; ++crash_at, ++runs) {
    int lost_here = RunUntilCrash(crash_at, &checked, nullptr);
    EXPECT_EQ(lost_here, 0) << "crash after " << crash_at << " changes";
    lost += lost_here;
  }
  std::printf("[ crash test ] %d runs, %ld crash points, %d items checked, %d items lost\n", runs,
              total_changes + 1, checked, lost);
}

}  // namespace orvane_test
