// Scheduler failures, which only the in-memory scheduler can produce on demand: every one is
// reported as false with the scheduler's code, and a failed write leaves the stored task as it
// was.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "core/schedule.h"
#include "platform/memory/memory_scheduler.h"

namespace orvane_test {
using namespace orvane;

namespace {

class NoticeList : public NoticeObserver {
 public:
  void Notice(const std::wstring& text) override { notices.push_back(text); }
  std::vector<std::wstring> notices;
};

ScheduledTaskDescription Description() {
  ScheduledTaskDescription d;
  d.account = L"tester";
  d.program = L"C:\\Program Files\\Orvane\\Orvane.exe";
  return d;
}

}  // namespace

TEST(ScheduleFailures, SchedulerThatCannotBeReached) {
  MemoryScheduler scheduler;
  NoticeList sink;
  scheduler.FailConnect(static_cast<HResult>(0x80040154u));  // class not registered
  EXPECT_FALSE(WriteSchedule(scheduler, sink, Description(), Schedule{kScheduleDaily, 7, 0, 0}));
  ScheduleReading reading = ReadSchedule(scheduler, sink, L"Orvane");
  EXPECT_FALSE(reading.found);
  EXPECT_EQ(sink.notices, (std::vector<std::wstring>{L"error = 0x80040154", L"error = 0x80040154"}));
}

TEST(ScheduleFailures, FailedSaveIsReportedAndChangesNothing) {
  MemoryScheduler scheduler;
  NoticeList sink;
  ASSERT_TRUE(WriteSchedule(scheduler, sink, Description(), Schedule{kScheduleWeekly, 7, 0, 0x02}));

  scheduler.FailSave(static_cast<HResult>(0x80070005u));  // access denied
  EXPECT_FALSE(WriteSchedule(scheduler, sink, Description(), Schedule{kScheduleDaily, 9, 0, 0}));
  EXPECT_FALSE(WriteSchedule(scheduler, sink, Description(), Schedule{kScheduleNone, 0, 0, 0}));
  EXPECT_EQ(sink.notices, (std::vector<std::wstring>{L"Failed calling IPersistFile::Save: error = 0x80070005",
                                                      L"Failed calling IPersistFile::Save: error = 0x80070005"}));

  scheduler.FailSave(kSOk);
  ScheduleReading reading = ReadSchedule(scheduler, sink, L"Orvane");
  EXPECT_TRUE(reading.has_trigger);
  EXPECT_EQ(reading.schedule.type, kScheduleWeekly);
  EXPECT_EQ(reading.schedule.hour, 7);
}

// A new task that the scheduler refuses to store is a failed write, and no task appears.
TEST(ScheduleFailures, NewTaskThatCannotBeAdded) {
  MemoryScheduler scheduler;
  NoticeList sink;
  scheduler.FailSave(static_cast<HResult>(0x80070005u));
  EXPECT_FALSE(WriteSchedule(scheduler, sink, Description(), Schedule{kScheduleDaily, 7, 0, 0}));
  EXPECT_EQ(sink.notices, std::vector<std::wstring>{L"error = 0x80070005"});
  scheduler.FailSave(kSOk);
  EXPECT_FALSE(ReadSchedule(scheduler, sink, L"Orvane").found);
}

}  // namespace orvane_test
