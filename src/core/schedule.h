#pragma once
// The scheduled scan: one task of the Windows task scheduler that starts the program with
// "-scan", daily or weekly at a chosen time. Its first trigger holds the schedule.
#include <string>

#include "core/notice_observer.h"
#include "platform/scheduler_port.h"

namespace orvane {

// The task the scheduled scan runs: this program with "-scan", as the user who set it.
struct ScheduledTaskDescription {
  std::wstring task_name = L"Orvane";
  std::wstring account;
  std::wstring program;
  std::wstring parameters = L"-scan";
};

constexpr int kScheduleNone = 0;
constexpr int kScheduleDaily = 1;
constexpr int kScheduleWeekly = 2;

struct Schedule {
  int type = kScheduleNone;  // daily, weekly; any other number means no schedule
  int hour = 0;
  int minute = 0;
  int days = 0;  // weekly: Sunday 0x01, Monday 0x02 ... Saturday 0x40
};

struct ScheduleReading {
  bool found = false;        // the task exists
  bool has_trigger = false;  // and its first trigger is active; schedule comes from it
  Schedule schedule;
};

// The first trigger of a daily or weekly schedule: begins 1999-01-01, repeats every day or
// every week, everything not named zero.
TaskTrigger ScheduleTrigger(const Schedule& schedule);

// Opens the task (creating it from the description when it does not exist; an existing task
// keeps what it runs and as whom), then sets its first trigger from a daily or weekly schedule,
// or deletes that trigger for any other type, and saves the task. False when any step fails or
// the time is not a time of day; scheduler errors are told as notices.
bool WriteSchedule(SchedulerPort& scheduler, NoticeObserver& notices, const ScheduledTaskDescription& task,
                   const Schedule& schedule);

// Whether the task exists and, when its first trigger is active, the schedule it holds. A
// trigger the scheduler keeps disabled (as it stores a task left without triggers) counts as
// none.
ScheduleReading ReadSchedule(SchedulerPort& scheduler, NoticeObserver& notices, const std::wstring& task_name);

}  // namespace orvane
