#pragma once
// The Windows task scheduler as the engine sees it: a session with the scheduler, the work
// items it holds and their triggers, in the shape of the scheduler's own objects so that the
// steps of writing a schedule stay visible in the engine.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

// COM result codes, passed through unchanged: 0 success, negative failure.
using HResult = std::int32_t;
constexpr HResult kSOk = 0;
constexpr HResult kEInvalidArg = static_cast<HResult>(0x80070057u);
constexpr HResult kTaskNotFound = static_cast<HResult>(0x80070002u);   // no such work item
constexpr HResult kTaskExists = static_cast<HResult>(0x80070050u);     // name already taken
constexpr HResult kTriggerNotFound = static_cast<HResult>(0x80041309u);
inline bool IsFailure(HResult result) { return result < 0; }

constexpr std::uint32_t kTaskFlagRunOnlyIfLoggedOn = 0x2000;
constexpr std::uint32_t kTriggerFlagDisabled = 0x4;
constexpr std::uint32_t kTriggerTypeDaily = 1;
constexpr std::uint32_t kTriggerTypeWeekly = 2;
constexpr std::uint16_t kTaskTriggerSize = 48;

// One trigger, field for field. The type-dependent part is kept as the four words it occupies:
// daily {days interval}, weekly {weeks interval, days of the week}.
struct TaskTrigger {
  std::uint16_t size = kTaskTriggerSize;
  std::uint16_t begin_year = 0, begin_month = 0, begin_day = 0;
  std::uint16_t end_year = 0, end_month = 0, end_day = 0;
  std::uint16_t start_hour = 0, start_minute = 0;
  std::uint32_t minutes_duration = 0, minutes_interval = 0;
  std::uint32_t flags = 0;
  std::uint32_t type = 0;
  std::array<std::uint16_t, 4> type_words{};
  std::uint16_t random_minutes_interval = 0;

  static constexpr std::size_t kInterval = 0;    // days (daily) or weeks (weekly)
  static constexpr std::size_t kDaysOfWeek = 1;  // weekly: Sunday 0x01 ... Saturday 0x40

  bool operator==(const TaskTrigger& o) const {
    return size == o.size && begin_year == o.begin_year && begin_month == o.begin_month &&
           begin_day == o.begin_day && end_year == o.end_year && end_month == o.end_month &&
           end_day == o.end_day && start_hour == o.start_hour && start_minute == o.start_minute &&
           minutes_duration == o.minutes_duration && minutes_interval == o.minutes_interval &&
           flags == o.flags && type == o.type && type_words == o.type_words &&
           random_minutes_interval == o.random_minutes_interval;
  }
};

// What a work item runs and as whom.
struct TaskDefinition {
  std::wstring program;
  std::wstring parameters;
  std::wstring working_folder;
  std::wstring account;  // the password is always left empty
  std::uint32_t flags = 0;
};

// One work item as loaded from (or about to be added to) the scheduler. Changes stay in this
// object until Save writes it back to the task's own file.
class SchedulerTask {
 public:
  virtual ~SchedulerTask() = default;
  // Program, parameters, working folder, flags and account (no password), in that order: the
  // flags come first because an empty password is only accepted for a task that runs only
  // while its user is logged on. The first failure ends the set-up.
  virtual HResult SetUp(const TaskDefinition& definition) = 0;
  // Reads the set-up back. A part the scheduler cannot report is left empty, and the first
  // failure is returned after every part was tried.
  virtual HResult ReadDefinition(TaskDefinition* definition) = 0;
  virtual HResult TriggerCount(std::uint16_t* count) = 0;
  virtual HResult GetTrigger(std::uint16_t index, TaskTrigger* trigger) = 0;
  // Adds a trigger with the scheduler's own defaults; its index in *index.
  virtual HResult CreateTrigger(std::uint16_t* index) = 0;
  virtual HResult SetTrigger(std::uint16_t index, const TaskTrigger& trigger) = 0;
  virtual HResult DeleteTrigger(std::uint16_t index) = 0;
  // Writes the work item to its own file and keeps that file as its home.
  virtual HResult Save() = 0;
};

// A connection to the scheduler; the connection ends when the object is destroyed.
class SchedulerSession {
 public:
  virtual ~SchedulerSession() = default;
  // Loads an existing work item; kTaskNotFound when there is none of that name.
  virtual HResult Activate(const std::wstring& name, std::unique_ptr<SchedulerTask>* task) = 0;
  // A new, empty work item of that name, not yet known to the scheduler.
  virtual HResult NewWorkItem(const std::wstring& name, std::unique_ptr<SchedulerTask>* task) = 0;
  // Hands a new work item to the scheduler, which stores it under the name.
  virtual HResult AddWorkItem(const std::wstring& name, SchedulerTask& task) = 0;
  virtual HResult Delete(const std::wstring& name) = 0;
};

class SchedulerPort {
 public:
  virtual ~SchedulerPort() = default;
  // Prepares the calling thread (COM) and creates the scheduler object.
  virtual HResult Connect(std::unique_ptr<SchedulerSession>* session) = 0;
};

}  // namespace orvane
