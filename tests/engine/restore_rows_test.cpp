// The restore window's rows: a press acts on the row selected at that moment, rows that leave
// the list leave nothing selected, and a set that did not come back whole stays.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "support/repair_fixture.h"
#include "ui/logic/restore_window.h"

namespace orvane_test {
using namespace orvane;

// The fixture adds ValueSet, which makes registry backup sets for the restore-row tests.
class RestoreRowsTest : public RepairTest {
 protected:
  // A registry set holding one value of the test key.
  BackupSet ValueSet(const std::wstring& name) {
    BackupSet set = OpenSet(L"Registry");
    // The record is written as UTF-16LE, ends with ";;" and CRLF, and restores kKey's value to
    // "<name>-data". The kOk check flags a failed write.
    EXPECT_EQ(files().AppendFile(set.index_path,
                                 EncodeUtf16le(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=" + name +
                                               L"::" + name + L"-data::;;\r\n")),
              kOk);
    return set;
  }
};

// Add refuses a path that is already listed. A row index of -1 or one past the end gives the
// no-selection messages and leaves both the registry and the list unchanged.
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
  // A type of 0 shows the value is absent, so nothing was restored.
  EXPECT_EQ(Value(L"First").first, 0u);
  EXPECT_EQ(rows.Rows().size(), 3u);

  // A restore writes the value back, deletes the set's index file and drops its row. It leaves no
  // row selected, so the next set must be chosen explicitly.
  RestorePress press = rows.Restore(0);
  EXPECT_EQ(press.message, kRestoreDone);
  EXPECT_EQ(press.removed_row, 0);
  EXPECT_EQ(press.selected_after, -1) << "the next set must be chosen, not inherited";
  EXPECT_EQ(Value(L"First").first, kRegSz);
  EXPECT_FALSE(env().Exists(first.index_path));

  // After the first row is removed, index 0 is now the second set, so Delete acts on it. The
  // delete removes its files without restoring anything and shows no message.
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

  // Clear only empties the list; the backup files on disk stay.
  rows.Clear();
  EXPECT_TRUE(rows.Rows().empty());
  EXPECT_TRUE(env().Exists(third.index_path)) << "clearing the list leaves the store alone";
}

TEST_F(RestoreRowsTest, ASetThatDidNotComeBackWholeStaysListedAndSelected) {
  BackupSet torn = OpenSet(L"Registry");
  // The index ends in a partial record, "1::HKEY_CUR", so this set cannot come back whole.
  files().AppendFile(torn.index_path,
                     EncodeUtf16le(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey + L"::ValueName=A::a::;;\r\n1::HKEY_CUR"));
  BackupSet other = ValueSet(L"Other");
  RestoreUseCase restore(ports);
  CRestoreRows rows(restore);
  rows.Add(other.index_path);
  rows.Add(torn.index_path);

  // The failed restore keeps the row (removed_row -1), keeps it selected at index 1 and keeps its
  // index file. The message mentions that the set was kept, and the set in row 0 is left alone.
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

namespace orvane_test {
using namespace orvane;

// The item count picks the wording: 1 gives "item", other counts give "items", and 0 gives a
// message that the backup will be deleted.
TEST(RestoreQuestionTest, NamesTheBackupItsDateAndItsItems) {
  BackupSetRow row;
  row.name = L"Repair and cleaning";
  row.date = L"Tuesday, May 21, 2013 14:32";
  struct Row {
    int items;
    const wchar_t* text;
  };
  const Row rows[] = {
      {2, L"Restore the backup \"Repair and cleaning\" of Tuesday, May 21, 2013 14:32?\n\nIts 2 items will be "
          L"written back where they were, replacing what is there now."},
      {1, L"Restore the backup \"Repair and cleaning\" of Tuesday, May 21, 2013 14:32?\n\nIts 1 item will be "
          L"written back where they were, replacing what is there now."},
      {0, L"Restore the backup \"Repair and cleaning\" of Tuesday, May 21, 2013 14:32?\n\nIt holds nothing to "
          L"write back; it will be deleted."},
  };
  for (const Row& r : rows) EXPECT_EQ(RestoreQuestion(row, r.items), r.text) << r.items;
  EXPECT_EQ(RestoreProgressText(1234, 30000), L"Restoring: 1234 of 30000 items");
}

// The worker reports every record; the window hears of the first, then at most one every
// 30 ms, and always of the end.
class PacedProgress final : public RestoreProgressState {
 public:
  // This is the test's clock: NowMs returns it, so each report is timed at whatever the loop last
  // set.
  std::int64_t now = 0;
  std::vector<std::pair<std::int64_t, bool>> notified;  // time, ended

 private:
  // Each notification is recorded with the time it came and whether it was the end.
  void Notify(bool ended) override { notified.emplace_back(now, ended); }
  std::int64_t NowMs() const override { return now; }
};

// Notifications come at 5 (the first), skip 6, 20 and 34 (less than 30 ms after 5), then come at
// 35 (exactly 30 ms later). They skip 64, come at 65, and come at 200. The end is always reported,
// even at the same instant. Reset lets the report at 201 through, though it is only 1 ms after the
// last.
TEST(RestoreProgressStateTest, NotifiesAtMostEveryThirtyMillisecondsAndAtTheEnd) {
  PacedProgress progress;
  const std::int64_t times[] = {5, 6, 20, 34, 35, 64, 65, 200};
  std::int32_t done = 0;
  for (std::int64_t t : times) {
    progress.now = t;
    progress.RestoreProgress(++done, 8);
  }
  progress.RestoreEnded();
  const std::vector<std::pair<std::int64_t, bool>> expected = {{5, false}, {35, false}, {65, false}, {200, false}, {200, true}};
  EXPECT_EQ(progress.notified, expected);
  EXPECT_EQ(progress.Done(), 8);
  EXPECT_EQ(progress.Total(), 8);
  progress.Reset();
  progress.notified.clear();
  progress.now = 201;
  progress.RestoreProgress(0, 3);
  EXPECT_EQ(progress.notified.size(), 1u) << "a new restore is heard of at once";
}

// A restore on the worker: the question counts the run's items, every record is reported in
// order, the end once, and finishing removes the row whose sets all came back.
class RecordedRestore final : public RestoreObserver {
 public:
  // The worker calls this, so the reports vector is guarded by the mutex, and the end count is
  // atomic.
  void RestoreProgress(std::int32_t done, std::int32_t total) override {
    std::lock_guard<std::mutex> lock(mutex);
    reports.emplace_back(done, total);
  }
  void RestoreEnded() override { ++ended; }
  std::mutex mutex;
  std::vector<std::pair<std::int32_t, std::int32_t>> reports;
  std::atomic<int> ended{0};
};

// The registry and junk sets share one BackupRun, so they form a single row with two paths, while
// the lone set has its own row. The row order is not fixed, so the test finds the grouped row by
// path. The question counts both sets' items: 2 registry values + 1 file = 3.
TEST_F(RestoreRowsTest, AGroupedRowIsAskedAboutAndRestoredOnTheWorker) {
  BackupSet lone = ValueSet(L"Lone");
  BackupRun run(BackupMaker::Repair);
  BackupSet registry = OpenBackupSet(files(), clock, run, L"Registry");
  BackupSet junk = OpenBackupSet(files(), clock, run, L"Junk");
  files().AppendFile(registry.index_path, EncodeUtf16le(L"1::HKEY_CURRENT_USER::REG_SZ::" + kKey +
                                                        L"::ValueName=A::a::;;\r\n1::HKEY_CURRENT_USER::REG_SZ::" + kKey +
                                                        L"::ValueName=B::b::;;\r\n"));
  // The saved copy exists before the index record that maps the original path to it is written.
  env().MakeFile(CopyPathOf(junk.copy_folder, 1), "saved");
  files().AppendFile(junk.index_path,
                     EncodeUtf16le(L"0::" + Dir() + L"\\back\\a.tmp::" + CopyPathOf(junk.copy_folder, 1) + L"::r::;;\r\n"));
  RestoreUseCase restore(ports);
  CRestoreRows rows(restore);
  // Reload fills the rows through the use case that CRestoreRows was built on, without calling
  // Add.
  restore.Reload();
  ASSERT_EQ(rows.Rows().size(), 2u);
  const int row = rows.Rows()[0].path == lone.index_path ? 1 : 0;
  EXPECT_EQ(rows.Rows()[row].paths.size(), 2u);
  EXPECT_NE(rows.Question(row).find(L"\"Repair and cleaning\""), std::wstring::npos) << rows.Question(row);
  EXPECT_NE(rows.Question(row).find(L"Its 3 items"), std::wstring::npos) << rows.Question(row);
  EXPECT_EQ(rows.Question(-1), L"");

  RecordedRestore observer;
  // A second Start is refused while the restore runs. After Wait it is still refused until Finish
  // applies the result. Reports begin with {0, 3} before any record, then come one per record.
  ASSERT_TRUE(rows.Start(row, observer));
  EXPECT_FALSE(rows.Start(row, observer)) << "one restore at a time";
  rows.Wait();
  EXPECT_FALSE(rows.Restoring());
  EXPECT_FALSE(rows.Start(row, observer)) << "nor before its result is applied to the rows";
  EXPECT_EQ(observer.ended.load(), 1);
  const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(observer.reports, expected);

  // Finish drops the grouped row and leaves only the lone set. It removes the registry index and
  // the junk copy folder after value B and the file have come back. A second Finish has nothing to
  // apply and returns an empty message.
  const RestorePress press = rows.Finish();
  EXPECT_EQ(press.message, kRestoreDone);
  EXPECT_EQ(press.removed_row, row);
  ASSERT_EQ(rows.Rows().size(), 1u);
  EXPECT_EQ(rows.Rows()[0].path, lone.index_path);
  EXPECT_EQ(Value(L"B").first, kRegSz);
  EXPECT_EQ(FileText(Dir() + L"\\back\\a.tmp"), "saved");
  EXPECT_FALSE(env().Exists(registry.index_path));
  EXPECT_FALSE(env().Exists(junk.copy_folder));
  EXPECT_EQ(rows.Finish().message, L"") << "nothing more to finish";
}

}  // namespace orvane_test
