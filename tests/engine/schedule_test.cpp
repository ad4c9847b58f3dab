// The scheduled scan task: what is written, the trigger it holds and what reads back, against
// the in-memory scheduler natively and the real task scheduler under Wine.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "core/file_services.h"
#include "core/schedule.h"
#include "core/launch_plan.h"
#include "base/utf16.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

namespace {

class NoticeList : public NoticeObserver {
 public:
  void Notice(const std::wstring& text) override { notices.push_back(text); }
  std::vector<std::wstring> notices;
};

// What the scheduler holds for a task, read through the port.
struct StoredTask {
  bool found = false;
  TaskDefinition definition;
  HResult definition_result = kSOk;
  std::vector<TaskTrigger> triggers;
};

StoredTask LoadTask(SchedulerPort& scheduler, const std::wstring& name) {
  StoredTask stored;
  std::unique_ptr<SchedulerSession> session;
  if (IsFailure(scheduler.Connect(&session))) return stored;
  std::unique_ptr<SchedulerTask> task;
  if (IsFailure(session->Activate(name, &task))) return stored;
  stored.found = true;
  stored.definition_result = task->ReadDefinition(&stored.definition);
  std::uint16_t count = 0;
  EXPECT_EQ(task->TriggerCount(&count), kSOk);
  for (std::uint16_t i = 0; i < count; ++i) {
    TaskTrigger t;
    EXPECT_EQ(task->GetTrigger(i, &t), kSOk);
    stored.triggers.push_back(t);
  }
  return stored;
}

bool HasActiveTrigger(const StoredTask& task) {
  for (const TaskTrigger& t : task.triggers)
    if (!(t.flags & kTriggerFlagDisabled)) return true;
  return false;
}

}  // namespace

class ScheduleTest : public EngineTest {
 protected:
  ScheduleTest() { DeleteTask(); }
  // The task outlives the test under Wine: leave none behind.
  ~ScheduleTest() override { DeleteTask(); }

  SchedulerPort& scheduler() { return env().scheduler(); }
  void DeleteTask() {
    std::unique_ptr<SchedulerSession> session;
    if (!IsFailure(scheduler().Connect(&session))) session->Delete(kTaskName);
  }
  bool Write(int type, int hour, int minute, int days) {
    return WriteSchedule(scheduler(), notices, engine.ScheduledTask(), Schedule{type, hour, minute, days});
  }
  ScheduleReading Read() { return ReadSchedule(scheduler(), notices, kTaskName); }
  StoredTask Load() { return LoadTask(scheduler(), kTaskName); }

  const std::wstring kTaskName = L"Orvane";
  NoPacing pacing;
  CPelluraEngine engine{ports, pacing};
  NoticeList notices;
};

TEST_F(ScheduleTest, NewTaskStartsTheProgramWithScanFromItsFirstTrigger) {
  ASSERT_FALSE(Load().found);
  ASSERT_TRUE(Write(kScheduleDaily, 7, 45, 0x7F));

  StoredTask task = Load();
  ASSERT_TRUE(task.found);
  const std::wstring program = files().ModuleFileName();
  EXPECT_EQ(engine.ScheduledTask().task_name, kTaskName);
  EXPECT_EQ(task.definition.program, program);
  EXPECT_EQ(task.definition.parameters, L"-scan");
  EXPECT_EQ(task.definition.working_folder, FolderOf(program));
  EXPECT_EQ(task.definition.flags, kTaskFlagRunOnlyIfLoggedOn);
  // Wine's scheduler cannot report the account back (GetAccountInformation is missing there).
  if (!IsWin32Env()) {
    EXPECT_EQ(task.definition_result, kSOk);
    EXPECT_EQ(task.definition.account, env().system().UserName());
  }

  TaskTrigger expected;  // every field not named stays zero
  expected.size = 48;
  expected.begin_year = 1999;
  expected.begin_month = 1;
  expected.begin_day = 1;
  expected.start_hour = 7;
  expected.start_minute = 45;
  expected.type = 1;
  expected.type_words = {1, 0, 0, 0};  // every day; a daily trigger carries no weekdays
  ASSERT_EQ(task.triggers.size(), 1u);
  EXPECT_TRUE(task.triggers[0] == expected);

  ScheduleReading reading = Read();
  EXPECT_TRUE(reading.found);
  EXPECT_TRUE(reading.has_trigger);
  EXPECT_EQ(reading.schedule.type, kScheduleDaily);
  EXPECT_EQ(reading.schedule.hour, 7);
  EXPECT_EQ(reading.schedule.minute, 45);
  EXPECT_EQ(reading.schedule.days, 0);
  EXPECT_TRUE(notices.notices.empty());
}

// Each write replaces the first trigger of the same task; what is read back is what was written.
TEST_F(ScheduleTest, DailyAndWeeklySchedulesReadBack) {
  const Schedule cases[] = {
      {kScheduleWeekly, 23, 59, 0x22},  // Monday and Friday
      {kScheduleDaily, 0, 0, 0},
      {kScheduleWeekly, 12, 30, 0x7F},  // every day of the week
      {kScheduleWeekly, 6, 5, 0x41},    // Saturday and Sunday
      {kScheduleWeekly, 9, 0, 0},       // no weekday chosen: a weekly task that never runs
  };
  for (const Schedule& s : cases) {
    SCOPED_TRACE(testing::Message() << "type " << s.type << " " << s.hour << ":" << s.minute << " days " << s.days);
    ASSERT_TRUE(Write(s.type, s.hour, s.minute, s.days));
    ScheduleReading reading = Read();
    EXPECT_TRUE(reading.found);
    EXPECT_TRUE(reading.has_trigger);
    EXPECT_EQ(reading.schedule.type, s.type);
    EXPECT_EQ(reading.schedule.hour, s.hour);
    EXPECT_EQ(reading.schedule.minute, s.minute);
    EXPECT_EQ(reading.schedule.days, s.days);
    StoredTask task = Load();
    ASSERT_EQ(task.triggers.size(), 1u);
    EXPECT_TRUE(task.triggers[0] == ScheduleTrigger(s));
    EXPECT_EQ(task.triggers[0].type_words[TaskTrigger::kInterval], 1);
  }
}

TEST_F(ScheduleTest, ExistingTaskKeepsWhatItRuns) {
  TaskDefinition old;
  old.program = L"C:\\Old\\Orvane.exe";
  old.parameters = L"-old";
  old.working_folder = L"C:\\Old";
  old.flags = 0;
  {
    std::unique_ptr<SchedulerSession> session;
    ASSERT_EQ(scheduler().Connect(&session), kSOk);
    std::unique_ptr<SchedulerTask> task;
    ASSERT_EQ(session->NewWorkItem(kTaskName, &task), kSOk);
    ASSERT_EQ(task->SetUp(old), kSOk);
    ASSERT_EQ(session->AddWorkItem(kTaskName, *task), kSOk);
  }

  ASSERT_TRUE(Write(kScheduleWeekly, 18, 15, 0x08));
  StoredTask task = Load();
  EXPECT_EQ(task.definition.program, old.program);
  EXPECT_EQ(task.definition.parameters, old.parameters);
  EXPECT_EQ(task.definition.working_folder, old.working_folder);
  EXPECT_EQ(task.definition.flags, 0u);
  ASSERT_EQ(task.triggers.size(), 1u);
  EXPECT_TRUE(task.triggers[0] == ScheduleTrigger(Schedule{kScheduleWeekly, 18, 15, 0x08}));
}

// "None" deletes the first trigger: the task stays but never runs. The scheduler may store a
// disabled trigger in its place; either way nothing is read back as a schedule.
TEST_F(ScheduleTest, NoneLeavesTheTaskWithoutActiveTrigger) {
  for (int none : {0, 3, -1}) {
    SCOPED_TRACE(testing::Message() << "type " << none);
    ASSERT_TRUE(Write(kScheduleWeekly, 8, 0, 0x02));
    ASSERT_TRUE(Write(none, 0, 0, 0));
    StoredTask task = Load();
    ASSERT_TRUE(task.found);
    EXPECT_FALSE(HasActiveTrigger(task));
    EXPECT_EQ(task.definition.program, files().ModuleFileName());
    ScheduleReading reading = Read();
    EXPECT_TRUE(reading.found);
    EXPECT_FALSE(reading.has_trigger);
    EXPECT_EQ(reading.schedule.type, kScheduleNone);
  }
  // A first write of "None" still creates the task, without a schedule.
  DeleteTask();
  ASSERT_TRUE(Write(kScheduleNone, 0, 0, 0));
  ScheduleReading reading = Read();
  EXPECT_TRUE(reading.found);
  EXPECT_FALSE(reading.has_trigger);
  // A daily schedule after "None" is active again.
  ASSERT_TRUE(Write(kScheduleDaily, 21, 10, 0));
  reading = Read();
  EXPECT_TRUE(reading.has_trigger);
  EXPECT_EQ(reading.schedule.hour, 21);
}

TEST_F(ScheduleTest, MissingTaskReadsAsNotFound) {
  ScheduleReading reading = Read();
  EXPECT_FALSE(reading.found);
  EXPECT_FALSE(reading.has_trigger);
}

// A time that is no time of day is refused before anything is touched.
TEST_F(ScheduleTest, InvalidTimeIsRefusedAndKeepsTheSchedule) {
  ASSERT_TRUE(Write(kScheduleWeekly, 8, 30, 0x04));
  const Schedule bad[] = {
      {kScheduleDaily, 24, 0, 0},  {kScheduleDaily, -1, 0, 0},   {kScheduleWeekly, 10, 60, 0x01},
      {kScheduleWeekly, 10, 0, 0x80}, {kScheduleDaily, 65543, 0, 0},
  };
  for (const Schedule& s : bad) {
    notices.notices.clear();
    EXPECT_FALSE(Write(s.type, s.hour, s.minute, s.days)) << s.hour << ":" << s.minute << " " << s.days;
    EXPECT_EQ(notices.notices, std::vector<std::wstring>{L"error = 0x80070057"});
  }
  ScheduleReading reading = Read();
  EXPECT_EQ(reading.schedule.type, kScheduleWeekly);
  EXPECT_EQ(reading.schedule.hour, 8);
  EXPECT_EQ(reading.schedule.minute, 30);
  EXPECT_EQ(reading.schedule.days, 0x04);
}

// The task starts the program with "-scan"; some schedulers pass that without the program name.
TEST(ScheduledStart, ScanArgumentSurvivesALauncherWithoutProgramName) {
  const struct {
    const wchar_t* process;
    const wchar_t* runtime;
    const wchar_t* arguments;
  } cases[] = {
      {L"\"C:\\Program Files\\Orvane\\Orvane.exe\" -scan", L"-scan", L"-scan"},
      {L"-scan", L"", L"-scan"},  // parameters alone
      {L"-SCAN", L"", L""},
      {L"\"C:\\Program Files\\Orvane\\Orvane.exe\"", L"", L""},
      {L"Orvane.exe -scan more", L"-scan more", L"-scan more"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramArguments(c.process, c.runtime), c.arguments) << ToUtf8(c.process);
    EXPECT_EQ(PlanLaunch(ProgramArguments(c.process, c.runtime), OsVersion{true, 6}, false, true).scan_on_start,
              std::wstring(c.arguments) == L"-scan");
  }
}

}  // namespace orvane_test
