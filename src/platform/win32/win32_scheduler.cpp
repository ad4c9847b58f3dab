/*
 * Wraps the version 1 task scheduler's COM objects behind the scheduler port. Connect initialises
 * COM, creates the scheduler and returns a session. The session activates, creates, adds and
 * deletes work items, each returned as a Win32SchedulerTask. The session and its tasks share one
 * ScopedCom, so COM stays initialised until the last of them is destroyed. Triggers cross the
 * boundary by copying each field between TaskTrigger and TASK_TRIGGER.
 */
#include "platform/win32/win32_scheduler.h"

#include <windows.h>
#include <mstask.h>
#include <objbase.h>

#include <cstring>

#include "platform/win32/scoped_win.h"

namespace orvane {

namespace {

// Both checks make the byte copy of the trigger type union exact. Any size mismatch stops the
// build instead of copying too little or past the end.
static_assert(sizeof(TASK_TRIGGER) == kTaskTriggerSize, "TASK_TRIGGER layout");
static_assert(sizeof(TRIGGER_TYPE_UNION) == sizeof(TaskTrigger::type_words), "trigger type words");

TASK_TRIGGER ToNative(const TaskTrigger& t) {
  TASK_TRIGGER n{};
  // The size is copied as given rather than set to sizeof, so the caller's TaskTrigger must carry
  // the right value.
  n.cbTriggerSize = t.size;
  n.wBeginYear = t.begin_year;
  n.wBeginMonth = t.begin_month;
  n.wBeginDay = t.begin_day;
  n.wEndYear = t.end_year;
  n.wEndMonth = t.end_month;
  n.wEndDay = t.end_day;
  n.wStartHour = t.start_hour;
  n.wStartMinute = t.start_minute;
  n.MinutesDuration = t.minutes_duration;
  n.MinutesInterval = t.minutes_interval;
  n.rgFlags = t.flags;
  n.TriggerType = static_cast<TASK_TRIGGER_TYPE>(t.type);
  std::memcpy(&n.Type, t.type_words.data(), sizeof(n.Type));
  n.wRandomMinutesInterval = t.random_minutes_interval;
  return n;
}

TaskTrigger FromNative(const TASK_TRIGGER& n) {
  TaskTrigger t;
  t.size = n.cbTriggerSize;
  t.begin_year = n.wBeginYear;
  t.begin_month = n.wBeginMonth;
  t.begin_day = n.wBeginDay;
  t.end_year = n.wEndYear;
  t.end_month = n.wEndMonth;
  t.end_day = n.wEndDay;
  t.start_hour = n.wStartHour;
  t.start_minute = n.wStartMinute;
  t.minutes_duration = n.MinutesDuration;
  t.minutes_interval = n.MinutesInterval;
  t.flags = n.rgFlags;
  t.type = static_cast<std::uint32_t>(n.TriggerType);
  std::memcpy(t.type_words.data(), &n.Type, sizeof(n.Type));
  t.random_minutes_interval = n.wRandomMinutesInterval;
  return t;
}

// Reads one text the task hands out in COM memory.
template <class Getter>
HRESULT ReadText(Getter get, std::wstring* out) {
  ScopedCoMem<wchar_t> text;
  // The text is kept only when the call succeeds and the pointer is non-null; otherwise out keeps
  // its earlier value.
  HRESULT hr = get(text.put());
  if (SUCCEEDED(hr) && text) *out = text.get();
  return hr;
}

class Win32SchedulerTask : public SchedulerTask {
 public:
  explicit Win32SchedulerTask(std::shared_ptr<ScopedCom> com) : com_(std::move(com)) {}
  ITask** Out() { return task_.put(); }
  ITask* get() const { return task_.get(); }

  // Stops at the first failing setter and returns its code; setters that already succeeded stay
  // applied. The account is set with a null password.
  HResult SetUp(const TaskDefinition& d) override {
    HRESULT hr = task_->SetApplicationName(d.program.c_str());
    if (SUCCEEDED(hr)) hr = task_->SetParameters(d.parameters.c_str());
    if (SUCCEEDED(hr)) hr = task_->SetWorkingDirectory(d.working_folder.c_str());
    if (SUCCEEDED(hr)) hr = task_->SetFlags(d.flags);
    if (SUCCEEDED(hr)) hr = task_->SetAccountInformation(d.account.c_str(), nullptr);
    return hr;
  }

  // Every read is tried even after one fails, so as many fields as possible are filled. The result
  // is the first failure, and fields whose read failed keep their reset values.
  HResult ReadDefinition(TaskDefinition* d) override {
    *d = TaskDefinition{};
    HRESULT first = S_OK;
    auto note = [&first](HRESULT hr) {
      if (FAILED(hr) && SUCCEEDED(first)) first = hr;
    };
    note(ReadText([&](LPWSTR* t) { return task_->GetApplicationName(t); }, &d->program));
    note(ReadText([&](LPWSTR* t) { return task_->GetParameters(t); }, &d->parameters));
    note(ReadText([&](LPWSTR* t) { return task_->GetWorkingDirectory(t); }, &d->working_folder));
    note(ReadText([&](LPWSTR* t) { return task_->GetAccountInformation(t); }, &d->account));
    DWORD flags = 0;
    HRESULT hr = task_->GetFlags(&flags);
    if (SUCCEEDED(hr)) d->flags = flags;
    note(hr);
    return first;
  }

  HResult TriggerCount(std::uint16_t* count) override {
    WORD n = 0;
    HRESULT hr = task_->GetTriggerCount(&n);
    if (SUCCEEDED(hr)) *count = n;
    return hr;
  }

  HResult GetTrigger(std::uint16_t index, TaskTrigger* trigger) override {
    ScopedComPtr<ITaskTrigger> handle;
    HRESULT hr = task_->GetTrigger(index, handle.put());
    if (FAILED(hr)) return hr;
    TASK_TRIGGER native{};
    // The size must be set before GetTrigger, which checks it against the structure it fills.
    native.cbTriggerSize = sizeof(native);
    hr = handle->GetTrigger(&native);
    if (SUCCEEDED(hr)) *trigger = FromNative(native);
    return hr;
  }

  HResult CreateTrigger(std::uint16_t* index) override {
    ScopedComPtr<ITaskTrigger> handle;
    WORD n = 0;
    // Only the new trigger's index is returned. Its interface is released here, and SetTrigger
    // fetches it again by that index.
    HRESULT hr = task_->CreateTrigger(&n, handle.put());
    if (SUCCEEDED(hr)) *index = n;
    return hr;
  }

  HResult SetTrigger(std::uint16_t index, const TaskTrigger& trigger) override {
    ScopedComPtr<ITaskTrigger> handle;
    HRESULT hr = task_->GetTrigger(index, handle.put());
    if (FAILED(hr)) return hr;
    TASK_TRIGGER native = ToNative(trigger);
    return handle->SetTrigger(&native);
  }

  HResult DeleteTrigger(std::uint16_t index) override { return task_->DeleteTrigger(index); }

  HResult Save() override {
    ScopedComPtr<IPersistFile> file;
    HRESULT hr = task_->QueryInterface(IID_IPersistFile, file.put_void());
    if (FAILED(hr)) return hr;
    // A null name saves to the task's current file.
    return file->Save(nullptr, TRUE);
  }

 private:
  std::shared_ptr<ScopedCom> com_;  // declared first: released last
  ScopedComPtr<ITask> task_;
};

class Win32SchedulerSession : public SchedulerSession {
 public:
  explicit Win32SchedulerSession(std::shared_ptr<ScopedCom> com) : com_(std::move(com)) {}
  ITaskScheduler** Out() { return scheduler_.put(); }

  HResult Activate(const std::wstring& name, std::unique_ptr<SchedulerTask>* task) override {
    // The task holds its own reference to the shared COM scope. On failure the task is destroyed
    // and the out-parameter is left unchanged.
    auto item = std::make_unique<Win32SchedulerTask>(com_);
    HRESULT hr = scheduler_->Activate(name.c_str(), IID_ITask, reinterpret_cast<IUnknown**>(item->Out()));
    if (SUCCEEDED(hr)) *task = std::move(item);
    return hr;
  }

  HResult NewWorkItem(const std::wstring& name, std::unique_ptr<SchedulerTask>* task) override {
    auto item = std::make_unique<Win32SchedulerTask>(com_);
    HRESULT hr = scheduler_->NewWorkItem(name.c_str(), CLSID_CTask, IID_ITask,
                                         reinterpret_cast<IUnknown**>(item->Out()));
    if (SUCCEEDED(hr)) *task = std::move(item);
    return hr;
  }

  HResult AddWorkItem(const std::wstring& name, SchedulerTask& task) override {
    // Only a task made by this adapter with a live ITask is accepted; any other SchedulerTask gets
    // E_INVALIDARG.
    auto* item = dynamic_cast<Win32SchedulerTask*>(&task);
    if (!item || !item->get()) return E_INVALIDARG;
    return scheduler_->AddWorkItem(name.c_str(), item->get());
  }

  HResult Delete(const std::wstring& name) override { return scheduler_->Delete(name.c_str()); }

 private:
  std::shared_ptr<ScopedCom> com_;  // declared first: released last
  ScopedComPtr<ITaskScheduler> scheduler_;
};

}  // namespace

HResult Win32Scheduler::Connect(std::unique_ptr<SchedulerSession>* session) {
  // Kept by the session and every task it hands out, until the last of them is gone.
  auto com = std::make_shared<ScopedCom>();
  // A thread already in the multi-threaded apartment can still use the scheduler.
  if (FAILED(com->result()) && com->result() != RPC_E_CHANGED_MODE) return com->result();
  auto own = std::make_unique<Win32SchedulerSession>(com);
  HRESULT hr = CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskScheduler,
                                reinterpret_cast<void**>(own->Out()));
  // The session is written only after the scheduler object exists, so a failure leaves it
  // unchanged.
  if (FAILED(hr)) return hr;
  *session = std::move(own);
  return S_OK;
}

}  // namespace orvane
