/*
 * Finds this process's threads that exist at Started but not at Mark, opens each for waiting, and
 * blocks on all of them on a separate waiter thread. When the last one ends, the waiter stores the
 * performance counter, so EndedAt is known while the interface thread is busy. Threads that cannot
 * be opened are left out.
 */
#include "thread_watch.h"

#include <tlhelp32.h>

namespace orvane_bench {

// Joining first blocks until every watched thread has ended, because the waiter still uses the
// handles closed after it.
ThreadWatch::~ThreadWatch() {
  if (waiter_.joinable()) waiter_.join();
  for (HANDLE h : handles_) CloseHandle(h);
}

std::set<DWORD> ThreadWatch::ThreadIds() {
  std::set<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
  CloseHandle(snapshot);
  return ids;
}

void ThreadWatch::Mark() { before_ = ThreadIds(); }

bool ThreadWatch::Started() {
  for (DWORD id : ThreadIds())
    if (!before_.count(id))
      if (HANDLE h = OpenThread(SYNCHRONIZE, FALSE, id)) handles_.push_back(h);
  if (handles_.empty()) return false;
  waiter_ = std::thread([this] {
    WaitForMultipleObjects(static_cast<DWORD>(handles_.size()), handles_.data(), TRUE, INFINITE);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    ended_at_.store(now.QuadPart);
  });
  return true;
}

}  // namespace orvane_bench
