// Putting a downloaded program in place, on the real file system under Wine and in memory
// natively; and the download window's texts.
#include <gtest/gtest.h>

#include "support/test_env.h"
#include "ui/logic/download_progress.h"
#include "ui/logic/scan_flow.h"
#include "update/replace_program_file.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Reads the whole file through the environment's file port and returns its bytes as text, or
// "<missing>" when the read does not return kOk, so a path that should not exist is checked with
// the same EXPECT_EQ as one with content; the "folder missing" case below relies on it.
std::string Content(const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  if (TestEnv::Get().files().ReadFile(path, &bytes) != kOk) return "<missing>";
  return std::string(bytes.begin(), bytes.end());
}

class ReplaceProgramTest : public ::testing::Test {
 protected:
  // Resets the shared environment first so no file from an earlier test is left; each test then
  // starts with only the downloaded new.exe, and the app folder holds just what the test itself
  // makes.
  void SetUp() override {
    TestEnv::Get().Reset();
    folder_ = TestEnv::Get().Scratch() + L"\\app";
    downloads_ = TestEnv::Get().Scratch() + L"\\temp";
    TestEnv::Get().MakeFile(downloads_ + L"\\new.exe", "new program");
  }
  std::wstring folder_, downloads_;
};

TEST_F(ReplaceProgramTest, NewProgramTakesThePlaceOfTheOld) {
  TestEnv& env = TestEnv::Get();
  env.MakeFile(folder_ + L"\\Orvane.exe", "old program");
  // A leftover backup from an earlier update must not block this one, and it is expected gone
  // afterwards.
  env.MakeFile(folder_ + L"\\Orvane.exe.bak", "last update's leftover");
  ASSERT_TRUE(ReplaceProgramFile(env.files(), folder_ + L"\\Orvane.exe", downloads_ + L"\\new.exe"));
  EXPECT_EQ(Content(folder_ + L"\\Orvane.exe"), "new program");
  EXPECT_FALSE(env.Exists(folder_ + L"\\Orvane.exe.bak"));
  // The download is moved into place rather than copied: its temp file no longer exists.
  EXPECT_FALSE(env.Exists(downloads_ + L"\\new.exe"));
}

TEST_F(ReplaceProgramTest, OldProgramReturnsWhenOrvaneExeIsTaken) {
  // The running program is Tool.exe; an Orvane.exe already in the folder blocks the move.
  TestEnv& env = TestEnv::Get();
  env.MakeFile(folder_ + L"\\Tool.exe", "old tool");
  env.MakeFile(folder_ + L"\\Orvane.exe", "someone else's");
  EXPECT_FALSE(ReplaceProgramFile(env.files(), folder_ + L"\\Tool.exe", downloads_ + L"\\new.exe"));
  // The failed attempt leaves nothing behind: Tool.exe keeps its old content, the other Orvane.exe
  // is untouched and no Tool.exe.bak remains.
  EXPECT_EQ(Content(folder_ + L"\\Tool.exe"), "old tool");
  EXPECT_EQ(Content(folder_ + L"\\Orvane.exe"), "someone else's");
  EXPECT_FALSE(env.Exists(folder_ + L"\\Tool.exe.bak"));
}

TEST_F(ReplaceProgramTest, LockedProgramStaysAsItIs) {
  TestEnv& env = TestEnv::Get();
  env.MakeFile(folder_ + L"\\Orvane.exe", "old program");
  // Asserted, because without a held lock the replacement could succeed and the test would check
  // nothing.
  ASSERT_TRUE(env.LockFile(folder_ + L"\\Orvane.exe"));
  EXPECT_FALSE(ReplaceProgramFile(env.files(), folder_ + L"\\Orvane.exe", downloads_ + L"\\new.exe"));
  // Released before the contents are read, so the checks below look at the files without the lock
  // in the way.
  env.UnlockFiles();
  EXPECT_EQ(Content(folder_ + L"\\Orvane.exe"), "old program");
  // The download is kept after a failure, so a later attempt still has it.
  EXPECT_EQ(Content(downloads_ + L"\\new.exe"), "new program");
}

// The verified download becomes a file only through WriteNewFile: never through a name that
// is there already, and never half.
TEST_F(ReplaceProgramTest, NewFileIsMadeOnlyUnderAFreeName) {
  TestEnv& env = TestEnv::Get();
  FilePort& files = env.files();
  // 70000 bytes of 'N'; in the free-name case the whole buffer must come back.
  const std::vector<std::uint8_t> program(70000, 'N');
  env.MakeFile(folder_ + L"\\Orvane.exe.new", "someone's file");
  struct Case {
    const char* name;
    std::wstring path;
    bool made;
    std::string left;  // what the path holds afterwards
  } cases[] = {
      {"free name", folder_ + L"\\Orvane.exe.fresh", true, std::string(program.begin(), program.end())},
      {"name taken", folder_ + L"\\Orvane.exe.new", false, "someone's file"},
      {"folder missing", folder_ + L"\\gone\\Orvane.exe.new", false, "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Status status = files.WriteNewFile(c.path, program);
    EXPECT_EQ(status == kOk, c.made) << status;
    EXPECT_EQ(Content(c.path), c.left);
  }
  // WriteNewFile does not create missing folders: the failed case leaves no "gone" folder behind.
  EXPECT_FALSE(env.Exists(folder_ + L"\\gone"));
}

TEST(DownloadTextsTest, BeginAndProgressTexts) {
  // 2000 * 1024 + 1023 bytes divide by 1024 to 2000 with the 1023 dropped, so the size text and
  // bar_max both show 2000, not 2001.
  const DownloadTexts begin = DownloadBeginTexts(2000 * 1024 + 1023);
  EXPECT_EQ(begin.file_size, L"2000 KB");
  EXPECT_EQ(begin.bar_max, 2000);
  EXPECT_EQ(begin.downloaded, L"0 KB");
  EXPECT_EQ(begin.speed, L"Initializing..");
  EXPECT_EQ(begin.elapsed, L"0 mins 0 secs");
  struct Case {
    std::uint64_t bytes, ms;
    const wchar_t *downloaded, *speed, *elapsed;
  } cases[] = {
      {2000 * 1024, 20000, L"2000 KB", L"100.0 KB per sec", L"0 mins 20 secs"},
      {2000 * 1024, 19600, L"2000 KB", L"100.0 KB per sec", L"0 mins 20 secs"},  // rounded to the second
      {512 * 1024, 400, L"512 KB", L"Initializing..", L"0 mins 0 secs"},         // no rate in the first moment
      {100 * 1024, 700, L"100 KB", L"100.0 KB per sec", L"0 mins 1 secs"},
      {3000 * 1024, 125000, L"3000 KB", L"24.0 KB per sec", L"2 mins 5 secs"},
      {1023, 3000, L"0 KB", L"0.0 KB per sec", L"0 mins 3 secs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    // The speed divides whole KB by the elapsed seconds rounded to the nearest second: 19600 ms
    // rounds to 20 s, so 2000 KB gives 100.0 rather than 102.0; 700 ms rounds to 1 s; 400 ms
    // rounds to 0 s and no rate is shown; 125000 ms is 2 mins 5 secs and 3000 / 125 = 24.0.
    const DownloadTexts t = DownloadProgressTexts(c.bytes, c.ms);
    EXPECT_EQ(t.downloaded, c.downloaded);
    EXPECT_EQ(t.speed, c.speed);
    EXPECT_EQ(t.elapsed, c.elapsed);
    // The bar position is whole KB, truncated: 1023 bytes give 0.
    EXPECT_EQ(t.bar_pos, static_cast<std::int32_t>(c.bytes / 1024));
  }
}

// DecideEnd refuses both a tray exit and a close-button press while its last argument is true, and
// lets the same tray exit end the program once it is false.
TEST(DownloadTextsTest, ExitWaitsForARunningUpdate) {
  EXPECT_EQ(DecideEnd(EndRequest::TrayExit, false, false, false, true), EndVerdict::RefuseUpdateRunning);
  EXPECT_EQ(DecideEnd(EndRequest::CloseButton, false, false, false, true), EndVerdict::RefuseUpdateRunning);
  // Hiding to the tray ends nothing, so it stays allowed.
  EXPECT_EQ(DecideEnd(EndRequest::CloseButton, true, false, false, true), EndVerdict::HideToTray);
  EXPECT_EQ(DecideEnd(EndRequest::TrayExit, false, false, false, false), EndVerdict::EndProgram);
}

}  // namespace
}  // namespace orvane_test
