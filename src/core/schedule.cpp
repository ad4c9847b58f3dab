/*
 * Writes and reads the scheduled-scan task through the scheduler port. WriteSchedule connects and
 * activates the named task, or creates and adds it from the description. It then makes sure a
 * first trigger exists, sets or deletes that trigger, and saves. ReadSchedule connects, activates
 * and turns an active first trigger back into a Schedule. Each failure is told as a notice and
 * ends the call.
 */
#include "core/schedule.h"

#include <cwchar>

#include "core/file_services.h"

namespace orvane {

namespace {

// Formats "<what>error = 0x<hex>", so a result of 0x1234 with no prefix becomes "error = 0x1234".
void ReportError(NoticeObserver& notices, HResult result, const wchar_t* what = L"") {
  wchar_t text[80];
  std::swprintf(text, 80, L"%lserror = 0x%x", what, static_cast<unsigned>(result));
  notices.Notice(text);
}

bool IsTimed(const Schedule& s) { return s.type == kScheduleDaily || s.type == kScheduleWeekly; }

// A time of day and, for a weekly schedule, a set of the seven weekdays.
bool IsValidTime(const Schedule& s) {
  // Seven weekday bits fit in 0x7F; the day set is checked only for weekly schedules.
  const bool days_ok = s.type != kScheduleWeekly || (s.days >= 0 && s.days <= 0x7F);
  return s.hour >= 0 && s.hour < 24 && s.minute >= 0 && s.minute < 60 && days_ok;
}

TaskDefinition DefinitionOf(const ScheduledTaskDescription& task) {
  TaskDefinition d;
  d.program = task.program;
  d.parameters = task.parameters;
  // The scheduler of some systems starts nothing without a working folder.
  d.working_folder = FolderOf(task.program);
  d.account = task.account;
  d.flags = kTaskFlagRunOnlyIfLoggedOn;
  return d;
}

}  // namespace

TaskTrigger ScheduleTrigger(const Schedule& schedule) {
  TaskTrigger t;
  // A fixed begin date and an interval of 1 make the trigger repeat every day or every week from
  // then on.
  t.begin_year = 1999;
  t.begin_month = 1;
  t.begin_day = 1;
  t.start_hour = static_cast<std::uint16_t>(schedule.hour);
  t.start_minute = static_cast<std::uint16_t>(schedule.minute);
  // The schedule type is stored as the trigger type number unchanged, and ReadSchedule maps it
  // back the same way.
  t.type = static_cast<std::uint32_t>(schedule.type);
  t.type_words[TaskTrigger::kInterval] = 1;
  if (schedule.type == kScheduleWeekly)
    t.type_words[TaskTrigger::kDaysOfWeek] = static_cast<std::uint16_t>(schedule.days);
  return t;
}

bool WriteSchedule(SchedulerPort& scheduler, NoticeObserver& notices, const ScheduledTaskDescription& task,
                   const Schedule& schedule) {
  const bool timed = IsTimed(schedule);
  // Untimed schedules skip validation, since their trigger is deleted.
  if (timed && !IsValidTime(schedule)) {
    ReportError(notices, kEInvalidArg);
    return false;
  }
  std::unique_ptr<SchedulerSession> session;
  HResult hr = scheduler.Connect(&session);
  if (IsFailure(hr)) {
    ReportError(notices, hr);
    return false;
  }

  std::unique_ptr<SchedulerTask> item;
  // Any failure to activate is taken as a missing task, which is then created.
  if (IsFailure(session->Activate(task.task_name, &item))) {
    hr = session->NewWorkItem(task.task_name, &item);
    if (!IsFailure(hr)) hr = item->SetUp(DefinitionOf(task));
    if (!IsFailure(hr)) hr = session->AddWorkItem(task.task_name, *item);
    if (IsFailure(hr)) {
      ReportError(notices, hr);
      return false;
    }
  }

  // The schedule lives in the first trigger; a task without one gets one first.
  std::uint16_t count = 0;
  std::uint16_t created = 0;
  hr = item->TriggerCount(&count);
  // Creating a trigger when there is none makes index 0 valid for both SetTrigger and
  // DeleteTrigger.
  if (!IsFailure(hr) && count == 0) hr = item->CreateTrigger(&created);
  if (!IsFailure(hr)) hr = timed ? item->SetTrigger(0, ScheduleTrigger(schedule)) : item->DeleteTrigger(0);
  if (IsFailure(hr)) {
    // Nothing is saved, so the stored task stays as it was.
    ReportError(notices, hr);
    return false;
  }

  hr = item->Save();
  if (IsFailure(hr)) {
    ReportError(notices, hr, L"Failed calling IPersistFile::Save: ");
    return false;
  }
  return true;
}

ScheduleReading ReadSchedule(SchedulerPort& scheduler, NoticeObserver& notices, const std::wstring& task_name) {
  ScheduleReading reading;
  std::unique_ptr<SchedulerSession> session;
  HResult hr = scheduler.Connect(&session);
  if (IsFailure(hr)) {
    ReportError(notices, hr);
    return reading;
  }
  std::unique_ptr<SchedulerTask> item;
  hr = session->Activate(task_name, &item);
  if (IsFailure(hr)) {
    ReportError(notices, hr);
    return reading;
  }
  // Set as soon as the task opens, so found stays true even when reading its trigger fails below.
  reading.found = true;

  std::uint16_t count = 0;
  TaskTrigger trigger;
  hr = item->TriggerCount(&count);
  if (!IsFailure(hr) && count > 0) hr = item->GetTrigger(0, &trigger);
  if (IsFailure(hr)) {
    ReportError(notices, hr);
    return reading;
  }
  if (count == 0 || (trigger.flags & kTriggerFlagDisabled)) return reading;
  reading.has_trigger = true;
  reading.schedule.type = static_cast<int>(trigger.type);
  reading.schedule.hour = trigger.start_hour;
  reading.schedule.minute = trigger.start_minute;
  // The days word is copied whatever the trigger type.
  reading.schedule.days = trigger.type_words[TaskTrigger::kDaysOfWeek];
  return reading;
}

}  // namespace orvane
