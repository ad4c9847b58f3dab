#pragma once
// A task scheduler for native tests: work items kept in a table, answering like the Windows
// scheduler, including its habit of storing a task with no trigger under a disabled default
// trigger.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/scheduler_port.h"

namespace orvane {

class MemoryScheduler : public SchedulerPort {
 public:
  HResult Connect(std::unique_ptr<SchedulerSession>* session) override;

  // Makes every later Connect, or every Save, fail with the given result (kSOk clears it).
  void FailConnect(HResult result);
  void FailSave(HResult result);
  // The trigger CreateTrigger hands out: daily from the scheduler's "now", disabled.
  TaskTrigger DefaultTrigger() const;

 private:
  friend class MemorySchedulerSession;
  friend class MemorySchedulerTask;
  struct StoredTask {
    TaskDefinition definition;
    std::vector<TaskTrigger> triggers;
  };

  HResult Store(const std::wstring& name, const StoredTask& task, bool must_be_new);

  mutable std::mutex mutex_;
  std::map<std::wstring, StoredTask, NoCaseOrder> tasks_;
  HResult connect_result_ = kSOk;
  HResult save_result_ = kSOk;
};

}  // namespace orvane
