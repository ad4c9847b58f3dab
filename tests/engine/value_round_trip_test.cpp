// Registry values of every type the scan records: what a repair removes, a restore of its
// backup brings back byte for byte, also after the problems waited in the unresolved-problems
// file, and also from the records and lines earlier versions wrote.
#include <gtest/gtest.h>

#include <map>

#include "core/file_services.h"
#include "engine/ignored_problems.h"
#include "repair/backup_set_list.h"
#include "repair/ignored_problems_file.h"
#include "scan/mru_checks.h"
#include "scan/scan_context.h"
#include "support/fixtures.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

class ValueRoundTripTest : public RepairTest {
 protected:
  using Values = std::map<std::wstring, std::pair<std::uint32_t, std::vector<std::uint8_t>>>;

  const std::wstring kRecentDocs = kKey + L"\\RecentDocs";
  const std::wstring kMixed = kKey + L"\\Mixed";

  // What the MRU section finds in the planted keys, put into the engine's scan list.
  void Scan() {
    NoPacing pacing;
    SectionCounters counters;
    CScanContext context(observer, pacing, counters, files());
    context.Errors = &engine().ScanList();
    context.Running.store(1);
    context.BeginSection(L"HKEY_CURRENT_USER", kHkeyCurrentUser, 12, 0, false);
    for (const std::wstring& key : {kRecentDocs, kMixed}) MruCheck(context, reg(), files(), key);
  }
  void RepairScanList() {
    engine().Repair().Start(static_cast<std::int32_t>(engine().ScanList().Count()), observer);
    engine().Repair().Wait();
  }
  void RestoreEverySet() {
    CBackupSetList list(ports);
    list.Reload();
    ASSERT_FALSE(list.Rows().empty());
    while (!list.Rows().empty()) ASSERT_EQ(list.Restore(0), kRestoreDone);
  }
  // Every value of the keys, by key and name.
  Values ValuesOf(const std::vector<std::wstring>& keys) {
    Values out;
    for (const std::wstring& path : keys) {
      RegistryKey key;
      if (key.Open(reg(), kRoot, path, RegAccess::Read) != kOk) continue;
      std::uint32_t subkeys = 0, values = 0;
      key.Counts(&subkeys, &values);
      for (std::uint32_t i = 0; i < values; ++i) {
        std::wstring name;
        std::uint32_t type = 0;
        if (key.ValueNameAt(i, &name, &type) != kOk) continue;
        out[path + L"|" + name] = ValueAt(kRoot, path, name);
      }
    }
    return out;
  }
  Values Planted() { return ValuesOf({kRecentDocs, kMixed}); }

  RegistrySeeder seeder{reg()};
};

TEST_F(ValueRoundTripTest, EveryTypeTheScanRecordsIsRepairedAndRestoredByteForByte) {
  seeder.Apply("mru_values.reg");
  const Values before = Planted();
  ASSERT_EQ(before.size(), 12u);
  Scan();
  ASSERT_EQ(engine().ScanList().Count(), before.size());

  RepairScanList();
  EXPECT_EQ(Outcome().repaired, 12);
  for (const NotRepaired& n : Outcome().not_repaired) ADD_FAILURE() << "not repaired: " << n.display << ": " << n.why;
  EXPECT_TRUE(Planted().empty());
  // Binary data as .reg files write it, DWORD data as signed decimal.
  std::vector<std::wstring> records = Records(RunSet(L"Registry") + L".dat");
  auto recorded = [&records](const std::wstring& tail) {
    for (const std::wstring& r : records)
      if (EndsWith(r, tail)) return true;
    return false;
  };
  EXPECT_TRUE(recorded(L"::REG_BINARY::" + kRecentDocs + L"::ValueName=MRUListEx::01,00,00,00,00,00,00,00,ff,ff,ff,ff::"));
  EXPECT_TRUE(recorded(L"::REG_QWORD::" + kMixed + L"::ValueName=Quad::ff,ff,ff,ff,ff,ff,ff,7f::"));
  EXPECT_TRUE(recorded(L"::REG_DWORD::" + kMixed + L"::ValueName=MinusOne::-1::"));
  EXPECT_TRUE(recorded(L"::REG_DWORD::" + kMixed + L"::ValueName=High::-2147483648::"));

  RestoreEverySet();
  EXPECT_EQ(Planted(), before);
}

TEST_F(ValueRoundTripTest, IgnoredProblemsComeBackWithTheirData) {
  seeder.Apply("mru_values.reg");
  const Values before = Planted();
  Scan();
  ASSERT_EQ(engine().Ignored().IgnoreAllProblems(), 12);
  LoadedProblems loaded = engine().Ignored().Load();
  EXPECT_EQ(loaded.loaded, 12);
  EXPECT_EQ(loaded.set_aside, 0);

  RepairScanList();
  EXPECT_EQ(Outcome().repaired, 12);
  for (const NotRepaired& n : Outcome().not_repaired) ADD_FAILURE() << "not repaired: " << n.display << ": " << n.why;
  EXPECT_TRUE(Planted().empty());

  RestoreEverySet();
  EXPECT_EQ(Planted(), before);
}

// Earlier versions wrote DWORD data as unsigned decimal text: such a record or line still
// brings back its own value.
TEST_F(ValueRoundTripTest, UnsignedDwordTextOfEarlierVersionsKeepsItsValue) {
  const std::vector<std::uint8_t> all_ones = {0xFF, 0xFF, 0xFF, 0xFF}, high = {0x00, 0x00, 0x00, 0x80};
  BackupSet set = OpenSet(L"Registry");
  ASSERT_EQ(files().AppendFile(set.index_path,
                               EncodeUtf16le(L"1::HKEY_CURRENT_USER::REG_DWORD::" + kKey + L"::ValueName=A::4294967295::;;\r\n" +
                                             L"1::HKEY_CURRENT_USER::REG_DWORD::" + kKey + L"::ValueName=B::2147483648::;;\r\n")),
            kOk);
  RestoreOutcome outcome = RestoreRegistry(files(), reg(), set.index_path);
  EXPECT_TRUE(outcome.Complete());
  EXPECT_EQ(Value(L"A"), std::make_pair(kRegDword, all_ones));
  EXPECT_EQ(Value(L"B"), std::make_pair(kRegDword, high));
  DeleteBackupSet(files(), set.index_path);

  // The same values waiting in the ignored-problems file as an earlier scan left them.
  std::wstring lines;
  for (const wchar_t* name : {L"A", L"B"})
    lines += ToLine(ValueProblem(12, name, name == std::wstring(L"A") ? L"4294967295" : L"2147483648", kRegDword));
  EnsureFolder(files(), AppDataFolder(files()));
  ASSERT_EQ(WriteDataFile(files(), IgnoredProblemsFilePath(files()), lines), kOk);
  ASSERT_EQ(engine().Ignored().Load().loaded, 2);
  RepairScanList();
  EXPECT_EQ(Outcome().repaired, 2);
  EXPECT_EQ(Value(L"A").first, 0u);
  RestoreEverySet();
  EXPECT_EQ(Value(L"A"), std::make_pair(kRegDword, all_ones));
  EXPECT_EQ(Value(L"B"), std::make_pair(kRegDword, high));
}

}  // namespace orvane_test
