// The in-memory file system's own bookkeeping: the folders it remembers between calls and
// what a power loss leaves of each file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/memory_files.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Copies each char of the text as one byte.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Returns "<missing>" when the read fails, so a file left empty ("") can be told apart from a file
// that is gone.
std::string Text(MemoryFiles& files, const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  if (files.ReadFile(path, &bytes) != kOk) return "<missing>";
  return {bytes.begin(), bytes.end()};
}

}  // namespace

// A path names the folder that is there now, even right after changes in the same folder.
TEST(MemoryFiles, PathsFollowFoldersThatAreRemovedMadeAgainOrMoved) {
  MemoryFiles files;
  files.AddFolder(L"C:\\work\\a");
  ASSERT_EQ(files.WriteFile(L"C:\\work\\a\\one.txt", Bytes("1")), kOk);
  ASSERT_EQ(files.RemoveFile(L"C:\\work\\a\\one.txt"), kOk);
  ASSERT_EQ(files.RemoveFolder(L"C:\\work\\a"), kOk);
  // Writing into a removed folder fails with kPathNotFound and does not bring the folder back;
  // only CreateFolder does that.
  EXPECT_EQ(files.WriteFile(L"C:\\work\\a\\two.txt", Bytes("2")), kPathNotFound) << "the folder is gone";
  ASSERT_EQ(files.CreateFolder(L"C:\\work\\a"), kOk);
  ASSERT_EQ(files.WriteFile(L"C:\\work\\a\\two.txt", Bytes("2")), kOk);
  EXPECT_EQ(Text(files, L"C:\\work\\a\\two.txt"), "2");

  // After the move, the old path no longer leads anywhere, and the file inside follows the folder
  // to the new path.
  ASSERT_EQ(files.MoveFileTo(L"C:\\work\\a", L"C:\\work\\b"), kOk);
  EXPECT_EQ(files.WriteFile(L"C:\\work\\a\\three.txt", Bytes("3")), kPathNotFound) << "the folder was moved away";
  EXPECT_EQ(Text(files, L"C:\\work\\b\\two.txt"), "2");
  // Names compare without regard to case, so TWO.txt counts as an existing target for two.txt.
  // one.txt is free because it was removed from the folder earlier.
  ASSERT_EQ(files.MoveFileTo(L"C:\\work\\b\\two.txt", L"C:\\work\\b\\TWO.txt"), kAlreadyExists);
  ASSERT_EQ(files.MoveFileTo(L"C:\\work\\b\\two.txt", L"C:\\work\\b\\one.txt"), kOk);
  EXPECT_EQ(Text(files, L"C:\\work\\b\\one.txt"), "2");
  EXPECT_FALSE(files.Exists(L"C:\\work\\b\\two.txt"));
}

// Content given by AddFile counts as already on disk. Writes and appends count only up to the last
// FlushFile, and a file that was never flushed survives but is empty.
TEST(MemoryFiles, APowerLossKeepsWhatWasFlushedAndNothingLater) {
  MemoryFiles files;
  files.AddFile(L"C:\\d\\seeded.txt", "seed");
  ASSERT_EQ(files.AppendFile(L"C:\\d\\seeded.txt", Bytes("+lost")), kOk);

  ASSERT_EQ(files.AppendFile(L"C:\\d\\log.txt", Bytes("one;")), kOk);
  ASSERT_EQ(files.FlushFile(L"C:\\d\\log.txt"), kOk);
  ASSERT_EQ(files.AppendFile(L"C:\\d\\log.txt", Bytes("two;")), kOk);

  ASSERT_EQ(files.WriteFile(L"C:\\d\\rewritten.txt", Bytes("old")), kOk);
  ASSERT_EQ(files.FlushFile(L"C:\\d\\rewritten.txt"), kOk);
  ASSERT_EQ(files.WriteFile(L"C:\\d\\rewritten.txt", Bytes("new, and longer")), kOk);
  ASSERT_EQ(files.AppendFile(L"C:\\d\\rewritten.txt", Bytes("!")), kOk);

  ASSERT_EQ(files.WriteFile(L"C:\\d\\never.txt", Bytes("never flushed")), kOk);
  ASSERT_EQ(files.CopyFileTo(L"C:\\d\\seeded.txt", L"C:\\d\\copy.txt", true), kOk);

  // Traced: seeded.txt loses "+lost", log.txt keeps "one;", and rewritten.txt goes back to "old"
  // despite the longer rewrite and the append. never.txt and copy.txt remain, but empty.
  files.SimulatePowerLoss();
  EXPECT_EQ(Text(files, L"C:\\d\\seeded.txt"), "seed");
  EXPECT_EQ(Text(files, L"C:\\d\\log.txt"), "one;");
  EXPECT_EQ(Text(files, L"C:\\d\\rewritten.txt"), "old");
  EXPECT_EQ(Text(files, L"C:\\d\\never.txt"), "");
  EXPECT_EQ(Text(files, L"C:\\d\\copy.txt"), "");

  // After the loss the files carry on from what was left.
  ASSERT_EQ(files.AppendFile(L"C:\\d\\log.txt", Bytes("three;")), kOk);
  ASSERT_EQ(files.FlushFile(L"C:\\d\\log.txt"), kOk);
  ASSERT_EQ(files.AppendFile(L"C:\\d\\log.txt", Bytes("four;")), kOk);
  // The flush after "three;" made it durable, so this loss drops only "four;".
  files.SimulatePowerLoss();
  EXPECT_EQ(Text(files, L"C:\\d\\log.txt"), "one;three;");
}

}  // namespace orvane_test
