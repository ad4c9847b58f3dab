// The removal of one registry problem once its backup record is written: kept entries are only
// recorded, values and keys are deleted, a key with subkeys stays. Both environments.
#include <gtest/gtest.h>

#include "repair/repair_actions.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

class RepairActionsTest : public RepairTest {};

TEST_F(RepairActionsTest, RegistryRemovalsHonourKeepEntryAndLeaveKeysWithSubkeys) {
  SetText(L"Kept", L"C:\\gone\\kept.exe");
  SetText(L"Gone", L"C:\\gone\\app.exe");
  MakeKey(kKey + L"\\KeptKey");
  MakeKey(kKey + L"\\Parent\\Child");
  MakeKey(kKey + L"\\Empty");

  CError kept_value = ValueProblem(4, L"Kept", L"C:\\gone\\kept.exe");
  kept_value.KeepEntry = true;
  kept_value.Item.Reserved = 5;
  CError kept_key = KeyProblem(7, kKey + L"\\KeptKey");
  kept_key.KeepEntry = true;

  struct Row {
    const char* what;
    CError problem;
    bool done;
    bool left;      // the value or key is still there afterwards
    bool recorded;  // added to the repaired entries
  };
  const Row rows[] = {
      {"kept value", kept_value, true, true, true},
      {"kept key", kept_key, true, true, true},
      {"value", ValueProblem(4, L"Gone", L"C:\\gone\\app.exe"), true, false, false},
      {"value already gone", ValueProblem(4, L"NeverThere", L"x"), true, false, false},
      {"key with a subkey", KeyProblem(7, kKey + L"\\Parent"), false, true, false},
      {"empty key", KeyProblem(7, kKey + L"\\Empty"), true, false, false},
      {"key already gone", KeyProblem(7, kKey + L"\\NeverThere"), true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CRegistryItemListEx repaired;
    RemovalResult result = CarryOutRemoval(ports, repaired, row.problem, L"");
    EXPECT_EQ(result.done, row.done);
    EXPECT_EQ(result.why.empty(), row.done) << "a failure says why";
    const CRegistryItem& item = row.problem.Item;
    const bool left = item.ValueName.empty() ? KeyExists(item.SubKey) : Value(item.ValueName).first != 0;
    EXPECT_EQ(left, row.left);
    ASSERT_EQ(repaired.size(), row.recorded ? 1u : 0u);
    if (row.recorded) {
      EXPECT_TRUE(repaired[0].SameLocation(item));
      EXPECT_EQ(repaired[0].Reserved, item.Reserved) << "the whole item is recorded";
    }
  }
  EXPECT_TRUE(KeyExists(kKey + L"\\Parent\\Child"));
}

}  // namespace orvane_test

namespace orvane_test {
using namespace orvane;

// The scan leaves a read-only file as it is; its removal clears the attribute just before the
// delete, and a copy taken to the backup keeps it for the restore.
TEST_F(RepairActionsTest, ReadOnlyFilesAreRemovedAndTheirCopiesStayReadOnly) {
  const std::wstring copy_folder = Dir() + L"\\copies";
  env().MakeFolder(copy_folder);
  struct Row {
    const char* what;
    const wchar_t* name;
    bool copied;
  };
  const Row rows[] = {{"deleted without a copy", L"plain.tmp", false}, {"moved to its copy", L"kept.tmp", true}};
  int number = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::wstring path = Dir() + L"\\junk\\" + row.name;
    env().MakeFile(path, "content");
    ASSERT_EQ(files().SetAttributes(path, kAttrReadOnly), kOk);
    const std::wstring copy = row.copied ? CopyPathOf(copy_folder, ++number) : L"";
    CRegistryItemListEx repaired;
    RemovalResult result = CarryOutRemoval(ports, repaired, FileProblem(15, path), copy);
    EXPECT_TRUE(result.done) << ToUtf8(result.why);
    EXPECT_FALSE(env().Exists(path));
    if (row.copied) {
      EXPECT_EQ(FileText(copy), "content");
      EXPECT_NE(files().GetAttributes(copy) & kAttrReadOnly, 0u);
    }
  }
  DeleteFolderTree(files(), copy_folder);
}

}  // namespace orvane_test
