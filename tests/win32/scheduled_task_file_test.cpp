// The scheduled scan as the Windows task scheduler stores it: the task's own file in
// %WinDir%\Tasks, read byte by byte rather than through the scheduler.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "core/file_services.h"
#include "core/schedule.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

namespace {

// The parts of a task file this program sets.
struct JobFile {
  std::uint32_t flags = 0;
  std::wstring program, parameters, working_folder;
  std::vector<std::vector<std::uint8_t>> triggers;  // 48 bytes each
};

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : b_(bytes) {}
  bool ok() const { return ok_; }
  std::uint32_t Word(std::size_t at) {
    if (at + 2 > b_.size()) return Fail();
    return b_[at] | (b_[at + 1] << 8);
  }
  std::uint32_t Dword(std::size_t at) { return Word(at) | (Word(at + 2) << 16); }
  // A counted string (characters including the terminating null); moves past it.
  std::wstring Text(std::size_t* at) {
    std::uint32_t count = Word(*at);
    std::wstring text;
    for (std::uint32_t i = 0; i + 1 < count; ++i) text += static_cast<wchar_t>(Word(*at + 2 + 2 * i));
    *at += 2 + 2 * count;
    return text;
  }

 private:
  std::uint32_t Fail() {
    ok_ = false;
    return 0;
  }
  const std::vector<std::uint8_t>& b_;
  bool ok_ = true;
};

bool ReadJobFile(FilePort& files, const std::wstring& path, JobFile* job) {
  std::vector<std::uint8_t> bytes;
  if (files.ReadFile(path, &bytes) != kOk) return false;
  Reader r(bytes);
  job->flags = r.Dword(0x30);
  std::size_t at = r.Word(0x14);  // where the application name begins
  job->program = r.Text(&at);
  job->parameters = r.Text(&at);
  job->working_folder = r.Text(&at);
  std::size_t triggers = r.Word(0x16);
  std::uint32_t count = r.Word(triggers);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::size_t start = triggers + 2 + 48 * i;
    if (start + 48 > bytes.size()) return false;
    job->triggers.emplace_back(bytes.begin() + start, bytes.begin() + start + 48);
  }
  return r.ok();
}

std::uint32_t TriggerWord(const std::vector<std::uint8_t>& t, std::size_t at) { return t[at] | (t[at + 1] << 8); }

}  // namespace

class ScheduledTaskFileTest : public EngineTest {
 protected:
  ScheduledTaskFileTest() {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    job_path = std::wstring(windows) + L"\\Tasks\\Orvane.job";
    DeleteTask();
  }
  ~ScheduledTaskFileTest() override { DeleteTask(); }
  void DeleteTask() {
    std::unique_ptr<SchedulerSession> session;
    if (!IsFailure(env().scheduler().Connect(&session))) session->Delete(L"Orvane");
  }
  bool Write(const Schedule& s) { return WriteSchedule(env().scheduler(), observer, engine.ScheduledTask(), s); }

  std::wstring job_path;
  NoPacing pacing;
  CPelluraEngine engine{ports, pacing};
};

TEST_F(ScheduledTaskFileTest, TaskFileHoldsProgramAndWeeklyTrigger) {
  ASSERT_FALSE(env().Exists(job_path));
  ASSERT_TRUE(Write(Schedule{kScheduleWeekly, 6, 40, 0x15}));

  JobFile job;
  ASSERT_TRUE(ReadJobFile(files(), job_path, &job));
  const std::wstring program = files().ModuleFileName();
  EXPECT_EQ(job.program, program);
  EXPECT_EQ(job.parameters, L"-scan");
  EXPECT_EQ(job.working_folder, FolderOf(program));
  EXPECT_EQ(job.flags, 0x2000u);
  ASSERT_EQ(job.triggers.size(), 1u);
  const auto& t = job.triggers[0];
  const std::pair<std::size_t, std::uint32_t> fields[] = {
      {0, 48},   {4, 1999}, {6, 1}, {8, 1},  // size, begin date
      {16, 6},   {18, 40},                   // start time
      {28, 0},   {32, 2},                    // flags (enabled), weekly
      {36, 1},   {38, 0x15},                 // every week: Sunday, Tuesday, Thursday
  };
  for (const auto& [at, value] : fields) EXPECT_EQ(TriggerWord(t, at), value) << "offset " << at;

  // "None": the scheduler keeps a trigger in the file, but a disabled one.
  ASSERT_TRUE(Write(Schedule{kScheduleNone, 0, 0, 0}));
  JobFile none;
  ASSERT_TRUE(ReadJobFile(files(), job_path, &none));
  EXPECT_EQ(none.program, program);
  for (const auto& trigger : none.triggers) EXPECT_NE(TriggerWord(trigger, 28) & kTriggerFlagDisabled, 0u);

  DeleteTask();
  EXPECT_FALSE(env().Exists(job_path));
}

}  // namespace orvane_test
