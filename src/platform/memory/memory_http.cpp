/*
 * Serves each request from a table of fixed answers. The test setters fill answers_, connected_
 * and limits_ under mutex_. Send records the request and looks up its answer by (verb, host, port,
 * path); a missing entry becomes a 404 with the body "not found". An answer may refuse the
 * connection, go silent, or hand its body to the reader in kHttpBlock pieces, cut short by
 * break_after or stall_after. A stall raises stalled_ and notifies changed_, so a test thread
 * blocked in WaitUntilStalled learns that Send is waiting and can then cancel it.
 */
#include "platform/memory/memory_http.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace orvane {

void MemoryHttp::SetConnected(bool connected) {
  std::lock_guard<std::mutex> lock(mutex_);
  connected_ = connected;
}

void MemoryHttp::Answer(const std::wstring& verb, const std::wstring& host, std::uint16_t port,
                        const std::wstring& path, MemoryHttpAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[Key{verb, host, port, path}] = std::move(answer);
}

std::vector<HttpRequest> MemoryHttp::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void MemoryHttp::SetLimits(HttpLimits limits) {
  std::lock_guard<std::mutex> lock(mutex_);
  limits_ = limits;
}

bool MemoryHttp::WaitUntilStalled() {
  std::unique_lock<std::mutex> lock(mutex_);
  // With a predicate, wait_for returns the predicate's final value, so false means ten seconds
  // passed with no stall. stalled_ counts only waits still in progress, so a stall that has
  // already ended does not count.
  return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return stalled_ > 0; });
}

bool MemoryHttp::IsConnected() {
  std::lock_guard<std::mutex> lock(mutex_);
  return connected_;
}

namespace {

// A server gone silent: waits for the request's cancel or the idle limit, whichever comes
// first, and says which ended the wait.
void WaitWhileSilent(const HttpRequest& request, unsigned idle_ms, HttpReply* reply) {
  // The hook lambda holds its own share of Wake, so the state it sets does not live on this
  // function's stack.
  struct Wake {
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;
  };
  auto wake = std::make_shared<Wake>();
  // A false from SetHook is taken to mean the request is already cancelled, so the reply says so
  // without waiting.
  if (request.cancel && !request.cancel->SetHook([wake] {
        std::lock_guard<std::mutex> lock(wake->mutex);
        wake->cancelled = true;
        wake->changed.notify_all();
      })) {
    reply->cancelled = true;
    reply->error = L"cancelled";
    return;
  }
  bool cancelled = false;
  {
    std::unique_lock<std::mutex> lock(wake->mutex);
    // The predicate guards against spurious wakeups: the result is true only when the hook set
    // cancelled, and false when idle_ms ran out.
    cancelled = wake->changed.wait_for(lock, std::chrono::milliseconds(idle_ms), [&] { return wake->cancelled; });
  }
  if (request.cancel) request.cancel->ClearHook();
  if (cancelled) {
    reply->cancelled = true;
    reply->error = L"cancelled";
  } else {
    reply->timed_out = true;
    reply->error = L"the server sent nothing for " + std::to_wstring(idle_ms) + L" ms";
  }
}

}  // namespace

HttpReply MemoryHttp::Send(const HttpRequest& request, const HttpBodyReader& read,
                           const std::function<void(const HttpReply&)>& on_reply) {
  HttpReply reply;
  MemoryHttpAnswer answer;
  unsigned idle_ms = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The request is recorded before any check, so Requests also lists cancelled attempts and
    // attempts made while disconnected.
    requests_.push_back(request);
    idle_ms = limits_.idle_ms;
    if (request.cancel && request.cancel->Cancelled()) {
      reply.cancelled = true;
      reply.error = L"cancelled";
      return reply;
    }
    if (!connected_) {
      reply.error = L"no connection";
      return reply;
    }
    auto found = answers_.find(Key{request.verb, request.host, request.port, request.path});
    if (found == answers_.end()) {
      answer.status = 404;
      answer.body = "not found";
    } else {
      answer = found->second;
    }
  }
  // These checks run after the lock is released; answer is a copy, so a concurrent Answer call
  // cannot change it mid-reply.
  if (answer.refuse) {
    reply.error = L"connection refused";
    return reply;
  }
  // stalled_ is raised and notified before the wait, and mutex_ is not held during it, so other
  // calls and WaitUntilStalled keep working.
  const auto stall = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++stalled_;
      changed_.notify_all();
    }
    WaitWhileSilent(request, idle_ms, &reply);
    std::lock_guard<std::mutex> lock(mutex_);
    --stalled_;
  };
  if (answer.silent) {
    stall();
    return reply;
  }
  // on_reply sees the status and the full body length before any body bytes, even when break_after
  // or stall_after will cut the body short.
  reply.sent = true;
  reply.status = answer.status;
  reply.has_length = answer.with_length;
  reply.length = answer.body.size();
  if (on_reply) on_reply(reply);
  if (!read) return reply;
  // For example, a 100-byte body with break_after 40 gives end 40: forty bytes are read, then the
  // reply gets read_failed. If stall_after is also 40, the stall check below wins.
  const std::size_t end = std::min({answer.body.size(), answer.break_after, answer.stall_after});
  for (std::size_t at = 0; at < end; at += kHttpBlock) {
    const std::size_t size = std::min(kHttpBlock, end - at);
    // A reader returning false ends at once with stopped set, skipping the stall and break
    // handling.
    if (!read(answer.body.data() + at, size)) {
      reply.stopped = true;
      return reply;
    }
  }
  if (end < answer.body.size() && end == answer.stall_after) {
    stall();
    return reply;
  }
  if (end < answer.body.size()) {
    reply.read_failed = true;
    reply.error = L"connection broken";
  }
  return reply;
}

}  // namespace orvane
