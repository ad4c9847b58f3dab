// The restore window's rows: a press acts on the row selected at that moment, rows that leave
// the list leave nothing selected, and a set that did not come back whole stays.
#include <gtest/gtest.h>

#include "support/repair_fixture.h"
#include "ui/logic/restore_window.h"

namespace orvane_test {
using namespace orvane;

class RestoreRowsTest : public RepairTest {
 protected:
  // A registry set holding one value of the test key.
  BackupSet ValueSet(const std::wstring& name) {
    BackupSet set = OpenBackupSet(files(), clock, L"Registry");
    EXPECT_EQ(files().AppendFile(set.index_path,
                                 EncodeUtf16le(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=" + name +
                                               L"::" + name + L"-data::;;\r\n")),
              kOk);
    return set;
  }
};

TEST_F(RestoreRowsTest, PressesActOnTheSelectedRowOnly) {
  const BackupSet first = ValueSet(L"First"), second = ValueSet(L"Second"), third = ValueSet(L"Third");
  RestoreUseCase restore(ports);
  CRestoreRows rows(restore);
  for (const BackupSet& set : {first, second, third}) ASSERT_TRUE(rows.Add(set.index_path));
  EXPECT_FALSE(rows.Add(second.index_path)) << "a set reported twice is listed once";
  ASSERT_EQ(rows.Rows().size(), 3u);

  // Nothing selected (or a row that is not there): the Part's messages, nothing touched.
  for (int none : {-1, 3, 17}) {
    EXPECT_EQ(rows.Restore(none).message, kRestoreNoSelection) << none;
    EXPECT_EQ(rows.Delete(none).message, kDeleteNoSelection) << none;
  }
  EXPECT_EQ(Value(L"First").first, 0u);
  EXPECT_EQ(rows.Rows().size(), 3u);

  RestorePress press = rows.Restore(0);
  EXPECT_EQ(press.message, kRestoreDone);
  EXPECT_EQ(press.removed_row, 0);
  EXPECT_EQ(press.selected_after, -1) << "the next set must be chosen, not inherited";
  EXPECT_EQ(Value(L"First").first, kRegSz);
  EXPECT_FALSE(env().Exists(first.index_path));

  press = rows.Delete(0);
  EXPECT_EQ(press.message, L"");
  EXPECT_EQ(press.removed_row, 0);
  EXPECT_EQ(press.selected_after, -1);
  EXPECT_FALSE(env().Exists(second.index_path));
  EXPECT_EQ(Value(L"Second").first, 0u) << "a deleted set is not restored";
  ASSERT_EQ(rows.Rows().size(), 1u);
  EXPECT_EQ(rows.Rows()[0].path, third.index_path);
  EXPECT_EQ(Value(L"Third").first, 0u);
  EXPECT_TRUE(env().Exists(third.index_path));

  rows.Clear();
  EXPECT_TRUE(rows.Rows().empty());
  EXPECT_TRUE(env().Exists(third.index_path)) << "clearing the list leaves the store alone";
}

TEST_F(RestoreRowsTest, ASetThatDidNotComeBackWholeStaysListedAndSelected) {
  BackupSet torn = OpenBackupSet(files(), clock, L"Registry");
  files().AppendFile(torn.index_path,
                     EncodeUtf16le(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=A::a::;;\r\n1::HKEY_CUR"));
  BackupSet other = ValueSet(L"Other");
  RestoreUseCase restore(ports);
  CRestoreRows rows(restore);
  rows.Add(other.index_path);
  rows.Add(torn.index_path);

  RestorePress press = rows.Restore(1);
  EXPECT_NE(press.message, kRestoreDone);
  EXPECT_NE(press.message.find(L"kept"), std::wstring::npos) << press.message;
  EXPECT_EQ(press.removed_row, -1);
  EXPECT_EQ(press.selected_after, 1);
  EXPECT_EQ(rows.Rows().size(), 2u);
  EXPECT_TRUE(env().Exists(torn.index_path));
  EXPECT_EQ(Value(L"Other").first, 0u) << "the neighbour was not touched";
}

}  // namespace orvane_test
