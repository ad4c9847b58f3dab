#pragma once
#include "platform/scheduler_port.h"

namespace orvane {

// The task scheduler through its version 1 COM interfaces (ITaskScheduler, ITask, ITaskTrigger,
// IPersistFile). Each session initialises COM on the calling thread for as long as it or any
// task it opened lives.
class Win32Scheduler : public SchedulerPort {
 public:
  HResult Connect(std::unique_ptr<SchedulerSession>* session) override;
};

}  // namespace orvane
