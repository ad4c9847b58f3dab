// Restoring backup sets, listing and deleting them; the round trip repair then restore.
#include <gtest/gtest.h>

#include "repair/backup_set_list.h"
#include "repair/repair_log.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

// A set's run, kind and maker from its file name; sets of earlier versions are runs of their
// own, named by the kind in their file name (not by the folders above it).
TEST(BackupSetNames, RunKindAndMakerFromTheFileName) {
  // One case: a set's index file path, with the run and kind BackupSetOriginOf must find in it and
  // the title BackupSetName must give a run made of that set alone.
  struct Row {
    const wchar_t* path;
    const wchar_t* run;
    BackupKind kind;
    const wchar_t* name;  // the title of a run of this set alone
  };
  // The cases cover several name forms. A 14-digit stamp followed by a maker and a kind. A maker
  // with a "-2" suffix, which stays part of the run. A maker and kind matched without regard to
  // case, while the run keeps the file's own spelling. Earlier names, whose whole stem is the run.
  // Folder names holding kind words, which are ignored. Names that fall back to the whole stem: an
  // unknown maker ("Other") or a 12-digit stamp before "Repair".
  const Row rows[] = {
      {L"C:\\P\\backup\\20130521_143207_Repair_Registry.dat", L"20130521_143207_Repair", BackupKind::Registry,
       L"Registry repair"},
      {L"C:\\P\\backup\\20130521_143207_Repair-2_Shortcut.dat", L"20130521_143207_Repair-2", BackupKind::Shortcut,
       L"Registry repair"},
      {L"C:\\P\\backup\\20130521_143207_Repair_Junk.dat", L"20130521_143207_Repair", BackupKind::Junk,
       L"Junk and internet cleaning"},
      {L"C:\\P\\backup\\20130521_143207_repair_INTERNET.DAT", L"20130521_143207_repair", BackupKind::Internet,
       L"Junk and internet cleaning"},
      {L"C:\\P\\backup\\20130521_143207_Startup_Registry.dat", L"20130521_143207_Startup", BackupKind::Registry,
       L"Startup manager"},
      {L"C:\\P\\backup\\20130521_143207_Solution_Junk.dat", L"20130521_143207_Solution", BackupKind::Junk,
       L"Custom solution"},
      // Earlier versions: "<stamp>_<kind>[_<n>]", each set a run of its own.
      {L"C:\\P\\backup\\20130521_1432_Junk.dat", L"20130521_1432_Junk", BackupKind::Junk,
       L"Junk and internet cleaning"},
      {L"C:\\P\\backup\\20130521_1432_Internet_2.dat", L"20130521_1432_Internet_2", BackupKind::Internet,
       L"Junk and internet cleaning"},
      {L"C:\\P\\backup\\20130521_1432_Shortcut.dat", L"20130521_1432_Shortcut", BackupKind::Shortcut,
       L"Registry repair"},
      {L"C:\\Apps\\Junk Tools\\backup\\20130521_1432_Registry.dat", L"20130521_1432_Registry",
       BackupKind::Registry, L"Registry repair"},
      {L"C:\\Internet\\backup\\20130521_1432_junk.dat", L"20130521_1432_junk", BackupKind::Junk,
       L"Junk and internet cleaning"},
      // Not a run's name: an unknown maker, a short stamp.
      {L"C:\\P\\backup\\20130521_143207_Other_Junk.dat", L"20130521_143207_Other_Junk", BackupKind::Junk,
       L"Junk and internet cleaning"},
      {L"C:\\P\\backup\\20130521_1432_Repair_Registry.dat", L"20130521_1432_Repair_Registry",
       BackupKind::Registry, L"Registry repair"},
  };
  for (const Row& row : rows) {
    // Tags every failure in this pass with the path, converted to UTF-8, so the failing row can be
    // told apart from the others.
    SCOPED_TRACE(ToUtf8(row.path));
    const BackupSetOrigin origin = BackupSetOriginOf(row.path);
    EXPECT_EQ(origin.run, row.run);
    EXPECT_EQ(origin.kind, row.kind);
    EXPECT_EQ(BackupSetName(row.path), row.name);
  }
}

// A Repair run's title depends on which kinds it holds, and a mix of registry and junk kinds gets
// the combined title. The startup manager and a custom solution keep their maker's title whatever
// the kinds, as the last line shows with Junk and Registry.
TEST(BackupSetNames, ARepairIsNamedByTheKindsItBackedUp) {
  using K = BackupKind;
  EXPECT_EQ(BackupRunTitle(BackupMaker::Repair, {K::Registry, K::Shortcut}), L"Registry repair");
  EXPECT_EQ(BackupRunTitle(BackupMaker::Repair, {K::Internet, K::Junk}), L"Junk and internet cleaning");
  EXPECT_EQ(BackupRunTitle(BackupMaker::Repair, {K::Junk, K::Registry}), L"Repair and cleaning");
  EXPECT_EQ(BackupRunTitle(BackupMaker::StartupManager, {K::Registry}), L"Startup manager");
  EXPECT_EQ(BackupRunTitle(BackupMaker::CustomSolution, {K::Junk, K::Registry}), L"Custom solution");
}

// BackupDateText writes the weekday, month name, a two-digit day, the year and a 24-hour time
// without seconds. Seconds are dropped, not rounded: the last row, 86399 seconds into the day,
// shows 23:59.
TEST(BackupSetDates, LongDateOfTheLocalTime) {
  struct Row {
    std::int64_t seconds;
    const wchar_t* text;
  };
  const Row rows[] = {{1369146720, L"Tuesday, May 21, 2013 14:32"},
                      {0, L"Thursday, January 01, 1970 00:00"},
                      {951782400, L"Tuesday, February 29, 2000 00:00"},
                      {1796774400 + 86399, L"Wednesday, December 09, 2026 23:59"}};
  for (const Row& row : rows) EXPECT_EQ(BackupDateText(UtcDateTime(row.seconds)), row.text);
}

class RestoreTest : public RepairTest {
 protected:
  // Opens a set of the given kind and appends the records to its index file as UTF-16LE; the
  // append must return kOk. The set is returned so tests can reach its index_path and copy_folder.
  BackupSet MakeSet(const wchar_t* kind, const std::wstring& records) {
    BackupSet set = OpenSet(kind);
    EXPECT_EQ(files().AppendFile(set.index_path, EncodeUtf16le(records)), kOk);
    return set;
  }
  // Ends one record: its "::"-separated fields, then ";;" and CRLF. For example, Rec(L"3::bin
  // item::::r::") gives "3::bin item::::r::;;\r\n". A record written without this ending is torn,
  // as in MissingOrTornIndexFilesKeepTheirSets.
  std::wstring Rec(const std::wstring& fields) { return fields + L";;\r\n"; }
};

TEST_F(RestoreTest, ValuesComeBackWithTheirRecordedTypeAndKeysEmpty) {
  // The repair log exists before the restore, so the last check can show that a complete restore
  // removes it.
  env().MakeFile(RepairLogPath(files()), "log");
  // Records starting with 1 name a value by "ValueName=<name>", followed by its data. The record
  // starting with 2 names a key path two levels below kKey, with an empty value name.
  BackupSet set = MakeSet(L"Registry", Rec(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=Text::C:\\a.exe::") +
                                           Rec(L"1::HKEY_CURRENT_USER::REG_EXPAND_SZ::" + kKey + L"::ValueName=Path::%WinDir%\\a.dll::") +
                                           Rec(L"1::HKEY_CURRENT_USER::REG_DWORD::" + kKey + L"::ValueName=Count::-1::") +
                                           Rec(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=Shell::::{645FF040}::") +
                                           Rec(L"2::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"\\Made\\Deep::ValueName=::::"));
  RestoreOutcome outcome = RestoreRegistry(files(), reg(), set.index_path);
  EXPECT_TRUE(outcome.Complete());
  EXPECT_EQ(outcome.restored, 5);
  EXPECT_EQ(Value(L"Text"), std::make_pair(kRegSz, EncodeUtf16le(L"C:\\a.exe", true)));
  EXPECT_EQ(Value(L"Path"), std::make_pair(kRegExpandSz, EncodeUtf16le(L"%WinDir%\\a.dll", true)));
  // The REG_DWORD recorded as "-1" comes back as its 32-bit two's complement, 0xFFFFFFFF, stored
  // as four bytes.
  EXPECT_EQ(Value(L"Count"), std::make_pair(kRegDword, std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
  // The data "::{645FF040}" begins with the field separator, yet it comes back whole as a REG_SZ,
  // leading "::" included.
  EXPECT_EQ(Value(L"Shell"), std::make_pair(kRegSz, EncodeUtf16le(L"::{645FF040}", true)));
  EXPECT_TRUE(KeyExists(kKey + L"\\Made\\Deep"));
  EXPECT_FALSE(env().Exists(RepairLogPath(files()))) << "a complete restore deletes the repair log";
}

// A record that cannot be read for sure is never acted upon; the others still come back, and
// the repair log and the set stay.
TEST_F(RestoreTest, UnreadableRecordsAreSetAsideAndTheSetIsKept) {
  env().MakeFile(RepairLogPath(files()), "log");
  // The middle record has no "ValueName=" marker, so which value it names cannot be told for sure.
  MakeSet(L"Registry", Rec(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=A::a::") +
                           Rec(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::A-without-marker::x::") +
                           Rec(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=B::b::"));
  // Reload lists the sets found on disk; the one set written above makes one row.
  CBackupSetList list(ports);
  list.Reload();
  ASSERT_EQ(list.Rows().size(), 1u);
  RestoreOutcome outcome;
  // Restore fills outcome and returns a message for display; here the message says the set was
  // kept.
  std::wstring message = list.Restore(0, &outcome);
  // A and B come back, and the marker-less record is counted as set aside rather than restored.
  EXPECT_EQ(outcome.restored, 2);
  EXPECT_EQ(outcome.set_aside, 1);
  EXPECT_NE(message.find(L"kept"), std::wstring::npos) << message;
  // B comes after the unreadable record, so reading went on past it.
  EXPECT_EQ(Value(L"B").first, kRegSz);
  EXPECT_TRUE(env().Exists(RepairLogPath(files())));
  // Unlike a complete restore, this one leaves the row listed and its index file on disk.
  EXPECT_EQ(list.Rows().size(), 1u);
  EXPECT_TRUE(env().Exists(list.Rows()[0].path));
}

TEST_F(RestoreTest, FilesComeBackIntoRecreatedFolders) {
  // File records read "0::<original path>::<copy path>::r::", where each copy is a numbered file
  // in the set's copy folder, located through CopyPathOf.
  BackupSet set = OpenSet(L"Junk");
  env().MakeFile(CopyPathOf(set.copy_folder, 1), "saved");
  // there.txt already exists with newer content, which the restore must overwrite with copy 2.
  env().MakeFile(Dir() + L"\\there.txt", "newer");
  env().MakeFile(CopyPathOf(set.copy_folder, 2), "older");
  // Neither gone nor gone\deeper exists, so the restore must create both folders before writing
  // the file.
  const std::wstring deep = Dir() + L"\\gone\\deeper\\a.tmp";
  // There are five records. The deep file from copy 1. there.txt from copy 2. never.tmp from copy
  // 3, which was never written. A folder item ending in a backslash, with no copy. A record of
  // type 3.
  files().AppendFile(set.index_path, EncodeUtf16le(Rec(L"0::" + deep + L"::" + CopyPathOf(set.copy_folder, 1) + L"::r::") +
                                                   Rec(L"0::" + Dir() + L"\\there.txt::" + CopyPathOf(set.copy_folder, 2) + L"::r::") +
                                                   Rec(L"0::" + Dir() + L"\\never.tmp::" + CopyPathOf(set.copy_folder, 3) + L"::r::") +
                                                   Rec(L"0::" + Dir() + L"\\folder\\::::r::") + Rec(L"3::bin item::::r::")));
  RestoreOutcome outcome = RestoreFiles(files(), set.index_path);
  // The missing copy and the type-3 record do not keep the outcome from being complete.
  EXPECT_TRUE(outcome.Complete());
  EXPECT_EQ(FileText(deep), "saved");
  EXPECT_EQ(FileText(Dir() + L"\\there.txt"), "older") << "a restore replaces what is there";
  EXPECT_FALSE(env().Exists(Dir() + L"\\never.tmp")) << "a copy that was never made brings nothing";
  EXPECT_TRUE(env().Exists(Dir() + L"\\folder")) << "a folder item comes back as a folder";
}

TEST_F(RestoreTest, MissingOrTornIndexFilesKeepTheirSets) {
  // The second record stops in the middle of its fields and lacks the ";;\r\n" ending.
  BackupSet torn = MakeSet(L"Registry", Rec(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=A::a::") +
                                            L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::Val");
  CBackupSetList list(ports);
  // Add lists a path without checking it, so row 0 refers to an index file that does not exist.
  list.Add(SetPath(L"20130521_143200_Repair-9_Junk.dat"));  // listed, then gone
  list.Add(torn.index_path);
  RestoreOutcome outcome;
  // With no index file nothing is read: the message says so, and outcome.read is false.
  EXPECT_NE(list.Restore(0, &outcome).find(L"could not be read"), std::wstring::npos);
  EXPECT_FALSE(outcome.read);
  // The same outcome object is reused. The torn set reports torn, and its message says it was
  // kept.
  EXPECT_NE(list.Restore(1, &outcome).find(L"kept"), std::wstring::npos);
  EXPECT_TRUE(outcome.torn);
  EXPECT_EQ(Value(L"A").first, kRegSz) << "what could be read came back";
  EXPECT_TRUE(env().Exists(torn.index_path));
  EXPECT_EQ(list.Rows().size(), 2u);
}

TEST_F(RestoreTest, RowsKeepTheirOwnSetsAcrossDeletesAndRestores) {
  CBackupSetList list(ports);
  list.Reload();
  EXPECT_TRUE(list.Rows().empty());
  // With no rows, -1 stands for no selection, and Restore and Delete each return their own
  // constant for it.
  EXPECT_EQ(list.Restore(-1), kRestoreNoSelection);
  EXPECT_EQ(list.Delete(-1), kDeleteNoSelection);

  BackupSet first = MakeSet(L"Registry", Rec(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=First::1::"));
  BackupSet second = MakeSet(L"Registry", Rec(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=Second::2::"));
  // An Internet set whose one record has an empty copy path, so it has nothing to copy back.
  BackupSet internet = MakeSet(L"Internet", Rec(L"0::C:\\cookie.txt::::r::"));
  // A file in a subfolder of the first set's copy folder, so deleting that set must remove a
  // nested tree.
  env().MakeFile(first.copy_folder + L"\\sub\\x.ovk", "x");
  list.Reload();
  ASSERT_EQ(list.Rows().size(), 3u);
  // Names begin with the stamp: the platform lists them in name order here.
  int row_first = -1, row_internet = -1;
  // Rows are matched by index path rather than by position.
  for (int i = 0; i < 3; ++i) {
    if (list.Rows()[i].path == first.index_path) row_first = i;
    if (list.Rows()[i].path == internet.index_path) row_internet = i;
  }
  ASSERT_GE(row_first, 0);
  EXPECT_EQ(list.Rows()[row_internet].name, L"Junk and internet cleaning");

  // Delete returns an empty message on success and removes the set's index file and its copy
  // folder; the second set is left alone.
  EXPECT_EQ(list.Delete(row_first), L"");
  EXPECT_FALSE(env().Exists(first.index_path));
  EXPECT_FALSE(env().Exists(first.copy_folder));
  EXPECT_TRUE(env().Exists(second.index_path));
  // Deleting shifted the rows, so the second set's row is found again by path. The size is read on
  // each pass because a complete restore drops its row.
  for (int i = 0; i < static_cast<int>(list.Rows().size()); ++i) {
    if (list.Rows()[i].path != second.index_path) continue;
    EXPECT_EQ(list.Restore(i), kRestoreDone);
  }
  EXPECT_EQ(Value(L"Second").first, kRegSz);
  // The first set was deleted and never restored, so its value is absent and Value reports type 0.
  EXPECT_EQ(Value(L"First").first, 0u);
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Restore(0), kRestoreDone) << "an internet set has nothing to bring back";
  EXPECT_FALSE(env().Exists(internet.index_path));
  EXPECT_TRUE(list.Rows().empty());
}

// Two empty sets are still reported, but a folder named like an index file is not.
TEST_F(RestoreTest, TheListingPostsOneMessagePerIndexFile) {
  MakeSet(L"Registry", L"");
  MakeSet(L"Junk", L"");
  env().MakeFolder(SetPath(L"odd.dat"));
  ReportBackupSetsFound(files(), observer);
  std::vector<std::wstring> posted;
  for (const auto& m : observer.Reports())
    if (m.what == Report::BackupSetFound) posted.push_back(m.text);
  EXPECT_EQ(posted.size(), 2u);
  for (const auto& p : posted) EXPECT_TRUE(EndsWith(p, L".dat") && StartsWith(p, Root())) << p;
}

TEST_F(RestoreTest, DeletingATreeTakesNestedFoldersAndReadOnlyFiles) {
  const std::wstring tree = Dir() + L"\\tree";
  env().MakeFile(tree + L"\\a\\b\\c.txt");
  env().MakeFile(tree + L"\\ro.txt");
  // The read-only attribute must not keep DeleteFolderTree from removing the file.
  files().SetAttributes(tree + L"\\ro.txt", kAttrReadOnly);
  DeleteFolderTree(files(), tree);
  EXPECT_FALSE(env().Exists(tree));
}

// A read-only junk file: the repair deletes it, the restore brings it back read-only.
TEST_F(RestoreTest, AReadOnlyFileComesBackReadOnly) {
  const std::wstring path = Dir() + L"\\junk\\ro.tmp";
  env().MakeFile(path, "ro-content");
  ASSERT_EQ(files().SetAttributes(path, kAttrReadOnly | kAttrArchive), kOk);

  // The repair deletes the file and saves it in a backup set of its own making, not one from
  // MakeSet.
  Repair({FileProblem(13, path)});
  ASSERT_EQ(Outcome().repaired, 1);
  ASSERT_FALSE(env().Exists(path));

  CBackupSetList list(ports);
  list.Reload();
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Restore(0), kRestoreDone);
  EXPECT_EQ(FileText(path), "ro-content");
  EXPECT_NE(files().GetAttributes(path) & kAttrReadOnly, 0u);
  EXPECT_TRUE(list.Rows().empty()) << "the set with its read-only copy is gone";
  files().SetAttributes(path, kAttrNormal);
}

// What a repair takes away, a restore of its sets brings back: values with their types and
// data, keys, files with their content.
TEST_F(RestoreTest, RepairThenRestoreLeavesEverythingAsItWas) {
  SetText(L"Run1", L"C:\\gone\\one.exe");
  SetText(L"Expand", L"%ProgramFiles%\\gone\\two.dll", kRegExpandSz);
  // All 32 bits set; the problem for this value records its data as "-1".
  SetDword(L"Shared", 0xFFFFFFFFu);
  SetText(L"ClassShell", L"::{20D04FE0-3AEA-1069}");
  MakeKey(kKey + L"\\Empty");
  const std::wstring temp = files().TempPath() + L"orvane-restore";  // below the root section 15 walks
  // Removes anything left under temp beforehand, so the later check that temp is gone reflects
  // this repair alone.
  DeleteFolderTree(files(), temp);
  env().MakeFile(temp + L"\\deep\\x.tmp", "x-content");
  env().MakeFile(Dir() + L"\\windows\\setup.log", "log-content");
  env().MakeFile(Dir() + L"\\links\\old.lnk", "lnk-content");
  auto before = std::make_tuple(Value(L"Run1"), Value(L"Expand"), Value(L"Shared"), Value(L"ClassShell"));

  // Eight problems: four values, one key and three files, each from a different section.
  Repair({ValueProblem(4, L"Run1", L"C:\\gone\\one.exe"),
          ValueProblem(2, L"Expand", L"%ProgramFiles%\\gone\\two.dll", kRegExpandSz),
          ValueProblem(6, L"Shared", L"-1", kRegDword),
          ValueProblem(12, L"ClassShell", L"::{20D04FE0-3AEA-1069}"),
          KeyProblem(7, kKey + L"\\Empty"),
          FileProblem(15, temp + L"\\deep\\x.tmp"),
          FileProblem(14, Dir() + L"\\windows\\setup.log"),
          FileProblem(11, Dir() + L"\\links\\old.lnk")});
  ASSERT_EQ(Outcome().repaired, 8);
  ASSERT_EQ(Value(L"Run1").first, 0u);
  ASSERT_FALSE(env().Exists(temp)) << "the repair took the emptied folders along";

  // The run's registry, shortcut and junk sets are one row, restored together.
  CBackupSetList list(ports);
  list.Reload();
  // The run makes one row. Its paths hold three index files, and its title is the mixed "Repair
  // and cleaning" because both registry and junk kinds are present. ItemCount adds up the records
  // of all three sets, giving eight.
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Rows()[0].paths.size(), 3u);
  EXPECT_EQ(list.Rows()[0].name, L"Repair and cleaning");
  EXPECT_EQ(list.ItemCount(0), 8);
  ASSERT_EQ(list.Restore(0), kRestoreDone);
  EXPECT_TRUE(list.Rows().empty());

  EXPECT_EQ(std::make_tuple(Value(L"Run1"), Value(L"Expand"), Value(L"Shared"), Value(L"ClassShell")), before);
  EXPECT_TRUE(KeyExists(kKey + L"\\Empty"));
  EXPECT_EQ(FileText(temp + L"\\deep\\x.tmp"), "x-content");
  DeleteFolderTree(files(), temp);
  EXPECT_EQ(FileText(Dir() + L"\\windows\\setup.log"), "log-content");
  EXPECT_EQ(FileText(Dir() + L"\\links\\old.lnk"), "lnk-content");
  for (const wchar_t* kind : {L"Registry", L"Shortcut", L"Junk"}) EXPECT_FALSE(env().Exists(RunSet(kind) + L".dat"));
  EXPECT_FALSE(env().Exists(RunSet(L"Junk")));
}

}  // namespace orvane_test

namespace orvane_test {
using namespace orvane;

// Past 100 copies a run continues in subfolders named after their first number, whatever
// kind took the numbers before; restores find every copy through its record.
TEST_F(RestoreTest, LargeRunsSpreadTheirCopiesOverSubfolders) {
  // One link, then 120 junk files spread over the four folders d0 to d3: 121 problems in one run.
  std::vector<CError> problems;
  env().MakeFile(Dir() + L"\\links\\first.lnk", "link");
  problems.push_back(FileProblem(11, Dir() + L"\\links\\first.lnk"));
  for (int i = 0; i < 120; ++i) {
    std::wstring path = Dir() + L"\\temp\\d" + std::to_wstring(i % 4) + L"\\f" + std::to_wstring(i) + L".tmp";
    env().MakeFile(path, std::to_string(i));
    problems.push_back(FileProblem(13, path));
  }
  Repair(problems);
  ASSERT_EQ(Outcome().repaired, 121);
  const std::wstring junk = RunSet(L"Junk");
  // Copy numbers up to 100 lie in the copy folder itself; 101 lands in subfolder "101", and 1001
  // in "1001".
  EXPECT_EQ(CopyPathOf(junk, 100), junk + L"\\OrvaneBK100.ovk");
  EXPECT_EQ(CopyPathOf(junk, 101), junk + L"\\101\\OrvaneBK101.ovk");
  EXPECT_EQ(CopyPathOf(junk, 1001), junk + L"\\1001\\OrvaneBK1001.ovk");
  // The link's copy took number 1 before the junk files, so file i has copy number i + 2. Copy 100
  // therefore holds f98 ("98"), and copy 121, in subfolder 101, holds f119.
  EXPECT_EQ(FileText(junk + L"\\OrvaneBK100.ovk"), "98");
  EXPECT_EQ(FileText(junk + L"\\101\\OrvaneBK121.ovk"), "119");
  CBackupSetList list(ports);
  // Each done restore removes its row, so restoring row 0 until none are left restores every set
  // of the run.
  list.Reload();
  while (!list.Rows().empty()) ASSERT_EQ(list.Restore(0), kRestoreDone);
  EXPECT_EQ(FileText(Dir() + L"\\temp\\d3\\f119.tmp"), "119");
  EXPECT_EQ(FileText(Dir() + L"\\links\\first.lnk"), "link");
  EXPECT_FALSE(env().Exists(junk));
}

}  // namespace orvane_test
