// The backup store: kinds, set names, index records and copies, in both environments.
#include <gtest/gtest.h>

#include "repair/backup_store.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

TEST(BackupKinds, SectionsMapToTheirKinds) {
  struct Row {
    int section;
    BackupKind kind;
    const wchar_t* name;
  };
  // The rows pair neighbouring sections where the kind changes: 10 Registry, 11 Shortcut, 12
  // Registry again, 16 Junk, 17 Internet.
  const Row rows[] = {{0, BackupKind::Registry, L"Registry"},  {10, BackupKind::Registry, L"Registry"},
                      {11, BackupKind::Shortcut, L"Shortcut"}, {12, BackupKind::Registry, L"Registry"},
                      {13, BackupKind::Junk, L"Junk"},         {16, BackupKind::Junk, L"Junk"},
                      {17, BackupKind::Internet, L"Internet"}, {21, BackupKind::Internet, L"Internet"}};
  for (const Row& row : rows) {
    EXPECT_EQ(BackupKindOfSection(row.section), row.kind) << row.section;
    EXPECT_STREQ(BackupKindName(BackupKindOfSection(row.section)), row.name) << row.section;
  }
  LocalDateTime t;
  t.year = 2013, t.month = 5, t.day = 21, t.hour = 14, t.minute = 32, t.second = 7;
  // The fields run together with an underscore between date and time, and each time field has two
  // digits, so 7 seconds gives "07".
  EXPECT_EQ(BackupRunStamp(t), L"20130521_143207");
}

TEST(BackupRecords, RecordTextOfEachForm) {
  CError value;
  value.ErrorType = 1;
  value.Item = {1, kHkeyCurrentUser, L"HKEY_CURRENT_USER", L"Software\\Foo", L"Bar", L"C:\\Foo\\bar.exe", 0};
  CError odd_type = value;
  // A value type of 5 is written as REG_SZ, the same text as the type 1 row, while type 3 writes
  // REG_BINARY and the data text.
  odd_type.Item.ValueType = 5;
  CError bytes = value;
  bytes.Item.ValueType = 3;
  bytes.Item.ValueData = L"6c,00,ff";
  CError key = value;
  key.ErrorType = 2;
  CError file;
  file.ErrorType = 0;
  file.FilePath = L"C:\\Temp\\a.tmp";
  file.Reason = L"why";
  CError bin;
  bin.ErrorType = 3;
  CError unknown;
  unknown.ErrorType = 9;
  struct Row {
    const CError& problem;
    std::wstring copy;
    std::wstring text;
  };
  // Registry records (ErrorType 1 or 2) hold the type, root name, value type, subkey, "ValueName="
  // plus name, and the data. File records (0) hold the path, the copy and the reason. ErrorType 3
  // with empty fields still writes its separators, and an unknown type gives no text at all.
  const Row rows[] = {
      {value, L"", L"1::HKEY_CURRENT_USER::REG_SZ::Software\\Foo::ValueName=Bar::C:\\Foo\\bar.exe::;;\r\n"},
      {odd_type, L"", L"1::HKEY_CURRENT_USER::REG_SZ::Software\\Foo::ValueName=Bar::C:\\Foo\\bar.exe::;;\r\n"},
      {bytes, L"", L"1::HKEY_CURRENT_USER::REG_BINARY::Software\\Foo::ValueName=Bar::6c,00,ff::;;\r\n"},
      {key, L"", L"2::HKEY_CURRENT_USER::REG_SZ::Software\\Foo::ValueName=Bar::C:\\Foo\\bar.exe::;;\r\n"},
      {file, L"C:\\b\\OrvaneBK3.ovk", L"0::C:\\Temp\\a.tmp::C:\\b\\OrvaneBK3.ovk::why::;;\r\n"},
      {bin, L"", L"3::::::::;;\r\n"},
      {unknown, L"", L""},
  };
  for (const Row& row : rows) EXPECT_EQ(BackupRecordText(row.problem, row.copy), row.text);
}

class BackupStoreTest : public RepairTest {};

TEST_F(BackupStoreTest, OpenedSetIsAnEmptyIndexAndAnEmptyCopyFolder) {
  BackupSet set = OpenSet(L"Registry");
  ASSERT_TRUE(set.IsOpen());
  EXPECT_EQ(set.index_path, RunSet(L"Registry") + L".dat");
  EXPECT_EQ(set.copy_folder, RunSet(L"Registry"));
  // bytes starts non-empty, so the empty check proves ReadFile replaced the buffer with the empty
  // file's contents.
  std::vector<std::uint8_t> bytes{1};
  ASSERT_EQ(files().ReadFile(set.index_path, &bytes), kOk);
  EXPECT_TRUE(bytes.empty());
  EXPECT_NE(files().GetAttributes(set.copy_folder) & kAttrDirectory, 0u);
}

TEST_F(BackupStoreTest, RecordsAppendInOrderAsUtf16WithoutByteOrderMark) {
  BackupSet set = OpenSet(L"Junk");
  CError a = FileProblem(13, L"C:\\T\\a.tmp"), b = FileProblem(13, L"C:\\T\\b.tmp");
  ASSERT_EQ(AppendBackupRecord(files(), set.index_path, a, L""), kOk);
  ASSERT_EQ(AppendBackupRecord(files(), set.index_path, b, CopyPathOf(set.copy_folder, 2)), kOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(files().ReadFile(set.index_path, &bytes), kOk);
  ASSERT_GE(bytes.size(), 4u);
  // '0' followed by a zero byte shows that the first record's first character is UTF-16
  // little-endian, with no byte order mark ahead of it.
  EXPECT_EQ(bytes[0], '0');
  EXPECT_EQ(bytes[1], 0);
  auto records = Records(set.index_path);
  ASSERT_EQ(records.size(), 2u);
  // The first record's empty copy path leaves two separators side by side. The second record names
  // copy 2 as OrvaneBK2.ovk in the set's copy folder.
  EXPECT_EQ(records[0], L"0::C:\\T\\a.tmp::::" + a.Reason + L"::");
  EXPECT_EQ(records[1], L"0::C:\\T\\b.tmp::" + set.copy_folder + L"\\OrvaneBK2.ovk::" + b.Reason + L"::");
}

// The sets of one run share its name; a run never takes a name another run's set holds, also
// when only a copy folder of it is left over, and never empties an older set.
TEST_F(BackupStoreTest, ARunsSetsShareItsNameAndTakenNamesAreNeverReused) {
  BackupRun first(BackupMaker::Repair);
  BackupSet junk = OpenBackupSet(files(), clock, first, L"Junk");
  ASSERT_EQ(AppendBackupRecord(files(), junk.index_path, FileProblem(13, L"C:\\T\\a.tmp"), L""), kOk);
  // A second kind opened in the same run takes the same run name; only the kind suffix differs.
  EXPECT_EQ(OpenBackupSet(files(), clock, first, L"Registry").index_path, RunSet(L"Registry") + L".dat");
  EXPECT_EQ(first.name, L"20130521_143200_Repair");

  // A leftover copy folder numbered -2 takes that number for every kind, so the second run starts
  // at -3.
  env().MakeFolder(SetPath(L"20130521_143200_Repair-2_Shortcut"));
  BackupRun second(BackupMaker::Repair);
  EXPECT_EQ(OpenBackupSet(files(), clock, second, L"Junk").index_path, SetPath(L"20130521_143200_Repair-3_Junk.dat"));
  // Its next name taken meanwhile: the rest of the run goes on under a name of its own.
  env().MakeFolder(SetPath(L"20130521_143200_Repair-3_Registry"));
  // Once -3 is taken for Registry, this set moves to -4, for both its index and its copy folder.
  BackupSet moved = OpenBackupSet(files(), clock, second, L"Registry");
  EXPECT_EQ(moved.index_path, SetPath(L"20130521_143200_Repair-4_Registry.dat"));
  EXPECT_EQ(moved.copy_folder, SetPath(L"20130521_143200_Repair-4_Registry"));

  // Startup-manager and custom-solution runs use their own labels, with no counter while their
  // name is free.
  BackupRun startup(BackupMaker::StartupManager), solution(BackupMaker::CustomSolution);
  EXPECT_EQ(OpenBackupSet(files(), clock, startup, L"Registry").index_path,
            SetPath(L"20130521_143200_Startup_Registry.dat"));
  EXPECT_EQ(OpenBackupSet(files(), clock, solution, L"Junk").index_path, SetPath(L"20130521_143200_Solution_Junk.dat"));
  // Opening the later sets left the first run's Junk index with its one record.
  EXPECT_EQ(Records(junk.index_path).size(), 1u);
}

TEST_F(BackupStoreTest, CopiesNeverReplaceAFileOfTheirName) {
  BackupSet set = OpenSet(L"Junk");
  env().MakeFile(Dir() + L"\\a.tmp", "new");
  env().MakeFile(CopyPathOf(set.copy_folder, 1), "older copy");
  Status status = kOk;
  // Copy slot 1 already holds a file: the call still returns that path, but sets kFileExists and
  // leaves the older copy untouched.
  EXPECT_EQ(CopyToBackup(files(), Dir() + L"\\a.tmp", set.copy_folder, 1, &status), CopyPathOf(set.copy_folder, 1));
  EXPECT_EQ(status, kFileExists);
  EXPECT_EQ(FileText(CopyPathOf(set.copy_folder, 1)), "older copy");
  EXPECT_EQ(CopyToBackup(files(), Dir() + L"\\a.tmp", set.copy_folder, 2, &status), CopyPathOf(set.copy_folder, 2));
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(FileText(CopyPathOf(set.copy_folder, 2)), "new");
}

TEST_F(BackupStoreTest, NoSetWhenTheBackupRootCannotBeCreated) {
  // A plain file at the backup root's path makes creating the folder fail, so no set opens.
  env().MakeFile(Root(), "a file where the folder should be");
  EXPECT_FALSE(OpenSet(L"Registry").IsOpen());
}

}  // namespace orvane_test
