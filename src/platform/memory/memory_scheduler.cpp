/*
 * Keeps scheduled tasks in MemoryScheduler's name-keyed table and serves them through session and
 * task objects. A session checks each name, then either copies a stored task into a new
 * MemorySchedulerTask (Activate) or starts an empty one (NewWorkItem). The task edits its private
 * copy, and only its Save or the session's AddWorkItem write it back through Store, under the
 * owner's mutex. Connect hands out sessions unless FailConnect set a failure, and a failure set by
 * FailSave makes every Store refuse.
 */
#include "platform/memory/memory_scheduler.h"

namespace orvane {

namespace {
// The scheduler refuses names that carry an extension: the name becomes "<name>.job".
bool IsValidTaskName(const std::wstring& name) {
  // An empty name, or a name with any dot, is refused: "backup" passes and "backup.job" does not.
  return !name.empty() && name.find(L'.') == std::wstring::npos;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The checks SetTrigger makes: exact structure size and a real begin date and start time.
bool IsValidTrigger(const TaskTrigger& t) {
  // Days per month in a non-leap year; February gains a day below when IsLeapYear holds.
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.size != kTaskTriggerSize) return false;
  // Years before 1601 and months outside 1..12 fail here, before kDays is indexed, so the index
  // below stays in 0..11.
  if (t.begin_year < 1601 || t.begin_month < 1 || t.begin_month > 12) return false;
  // February 2000 (divisible by 400) gives 29 days; February 1900 (divisible by 100 but not 400)
  // gives 28.
  int days = kDays[t.begin_month - 1] + (t.begin_month == 2 && IsLeapYear(t.begin_year) ? 1 : 0);
  if (t.begin_day < 1 || t.begin_day > days) return false;
  return t.start_hour < 24 && t.start_minute < 60;
}
}  // namespace

// Holds a copy of the stored contents, so its changes stay invisible to the scheduler's table
// until Save.
class MemorySchedulerTask : public SchedulerTask {
 public:
  MemorySchedulerTask(MemoryScheduler& owner, std::wstring name, MemoryScheduler::StoredTask task)
      : owner_(&owner), name_(std::move(name)), task_(std::move(task)) {}

  HResult SetUp(const TaskDefinition& definition) override {
    task_.definition = definition;
    return kSOk;
  }
  HResult ReadDefinition(TaskDefinition* definition) override {
    *definition = task_.definition;
    return kSOk;
  }
  HResult TriggerCount(std::uint16_t* count) override {
    *count = static_cast<std::uint16_t>(task_.triggers.size());
    return kSOk;
  }
  HResult GetTrigger(std::uint16_t index, TaskTrigger* trigger) override {
    if (index >= task_.triggers.size()) return kTriggerNotFound;
    *trigger = task_.triggers[index];
    return kSOk;
  }
  HResult CreateTrigger(std::uint16_t* index) override {
    // A new trigger starts as the owner's default one, and its index is the last position in the
    // list.
    task_.triggers.push_back(owner_->DefaultTrigger());
    *index = static_cast<std::uint16_t>(task_.triggers.size() - 1);
    return kSOk;
  }
  HResult SetTrigger(std::uint16_t index, const TaskTrigger& trigger) override {
    if (index >= task_.triggers.size()) return kTriggerNotFound;
    // The index is checked before the contents, so an out-of-range index with a bad trigger
    // reports kTriggerNotFound.
    if (!IsValidTrigger(trigger)) return kEInvalidArg;
    task_.triggers[index] = trigger;
    return kSOk;
  }
  HResult DeleteTrigger(std::uint16_t index) override {
    if (index >= task_.triggers.size()) return kTriggerNotFound;
    // Triggers after the erased one move down one index.
    task_.triggers.erase(task_.triggers.begin() + index);
    return kSOk;
  }
  // Overwrites any stored task with this name, including one stored after this object was made.
  HResult Save() override { return owner_->Store(name_, task_, /*must_be_new=*/false); }

  const MemoryScheduler::StoredTask& Contents() const { return task_; }

 private:
  MemoryScheduler* owner_;
  std::wstring name_;
  MemoryScheduler::StoredTask task_;
};

// Every call checks the name with IsValidTaskName first; lookups in tasks_ ignore case through
// NoCaseOrder.
class MemorySchedulerSession : public SchedulerSession {
 public:
  explicit MemorySchedulerSession(MemoryScheduler& owner) : owner_(&owner) {}

  HResult Activate(const std::wstring& name, std::unique_ptr<SchedulerTask>* task) override {
    if (!IsValidTaskName(name)) return kEInvalidArg;
    std::lock_guard<std::mutex> lock(owner_->mutex_);
    auto it = owner_->tasks_.find(name);
    if (it == owner_->tasks_.end()) return kTaskNotFound;
    *task = std::make_unique<MemorySchedulerTask>(*owner_, name, it->second);
    return kSOk;
  }
  HResult NewWorkItem(const std::wstring& name, std::unique_ptr<SchedulerTask>* task) override {
    if (!IsValidTaskName(name)) return kEInvalidArg;
    {
      std::lock_guard<std::mutex> lock(owner_->mutex_);
      if (owner_->tasks_.count(name)) return kTaskExists;
    }
    *task = std::make_unique<MemorySchedulerTask>(*owner_, name, MemoryScheduler::StoredTask{});
    return kSOk;
  }
  HResult AddWorkItem(const std::wstring& name, SchedulerTask& task) override {
    if (!IsValidTaskName(name)) return kEInvalidArg;
    // Only tasks made by this scheduler carry contents it can store; any other SchedulerTask is
    // refused.
    auto* own = dynamic_cast<MemorySchedulerTask*>(&task);
    if (!own) return kEInvalidArg;
    return owner_->Store(name, own->Contents(), /*must_be_new=*/true);
  }
  HResult Delete(const std::wstring& name) override {
    if (!IsValidTaskName(name)) return kEInvalidArg;
    std::lock_guard<std::mutex> lock(owner_->mutex_);
    return owner_->tasks_.erase(name) ? kSOk : kTaskNotFound;
  }

 private:
  MemoryScheduler* owner_;
};

HResult MemoryScheduler::Connect(std::unique_ptr<SchedulerSession>* session) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Read under the lock because FailConnect may change connect_result_ from another thread.
    if (IsFailure(connect_result_)) return connect_result_;
  }
  *session = std::make_unique<MemorySchedulerSession>(*this);
  return kSOk;
}

void MemoryScheduler::FailConnect(HResult result) {
  std::lock_guard<std::mutex> lock(mutex_);
  connect_result_ = result;
}

void MemoryScheduler::FailSave(HResult result) {
  std::lock_guard<std::mutex> lock(mutex_);
  save_result_ = result;
}

// Disabled and daily with interval 1; every field not set here keeps TaskTrigger's default.
TaskTrigger MemoryScheduler::DefaultTrigger() const {
  TaskTrigger t;
  t.begin_year = 2026;
  t.begin_month = 12;
  t.begin_day = 12;
  t.start_hour = 12;
  t.type = kTriggerTypeDaily;
  t.type_words[TaskTrigger::kInterval] = 1;
  t.flags = kTriggerFlagDisabled;
  return t;
}

HResult MemoryScheduler::Store(const std::wstring& name, const StoredTask& task, bool must_be_new) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A failure set by FailSave wins over every other check, so nothing is stored while it is in
  // place.
  if (IsFailure(save_result_)) return save_result_;
  if (must_be_new && tasks_.count(name)) return kTaskExists;
  // Stored as a copy: the caller's task keeps its empty trigger list even though the stored task
  // gains a default trigger.
  StoredTask stored = task;
  // A task file always holds at least one trigger: one that never fires stands in for none.
  if (stored.triggers.empty()) stored.triggers.push_back(DefaultTrigger());
  tasks_[name] = stored;
  return kSOk;
}

}  // namespace orvane
