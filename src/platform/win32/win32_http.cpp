#include "platform/win32/win32_http.h"

#include <windows.h>
#include <wininet.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/scoped_win.h"

namespace orvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kLibraryMarginMs = 1000;

std::wstring SystemError(const wchar_t* step) {
  return std::wstring(step) + L" failed (error " + std::to_wstring(GetLastError()) + L")";
}

// The reply's Content-Length, read as text so that lengths past 4 GiB survive.
bool ContentLength(HINTERNET request, std::uint64_t* length) {
  wchar_t text[32] = {};
  DWORD size = sizeof(text);
  DWORD index = 0;
  if (!HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, &index)) return false;
  wchar_t* end = nullptr;
  const unsigned long long value = std::wcstoull(text, &end, 10);
  if (end == text || *end != L'\0') return false;
  *length = value;
  return true;
}

std::wstring Seconds(unsigned ms) {
  const unsigned tenths = (ms + 50) / 100;
  return std::to_wstring(tenths / 10) + (tenths % 10 ? L"." + std::to_wstring(tenths % 10) : L"") + L" s";
}

// What the helper thread and the waiting caller share. The caller owns the request's data
// only until it returns, so the helper works on copies.
struct Exchange {
  HttpRequest request;  // `cancel` cleared: only the caller looks at it
  bool want_body = false;
  unsigned idle_ms = 0;
  unsigned connect_ms = 0;

  std::mutex mutex;
  std::condition_variable changed;
  // Guarded by `mutex`.
  bool abandoned = false;         // the caller has gone: close and end, report nothing
  bool cancel_requested = false;  // the request's HttpCancel fired
  bool connected = false;         // the connection stands: the idle limit applies now
  Clock::time_point last_activity;
  bool head_ready = false;        // `head` waits for the caller
  bool head_taken = false;
  HttpReply head;
  bool block_ready = false;       // `block` waits for the caller
  std::vector<char> block;
  bool stop = false;              // the caller wants no more
  bool done = false;              // `outcome` is final
  HttpReply outcome;

  void MarkActivity() {
    std::lock_guard<std::mutex> lock(mutex);
    connected = true;
    last_activity = Clock::now();
    changed.notify_all();
  }
  bool Abandoned() {
    std::lock_guard<std::mutex> lock(mutex);
    return abandoned;
  }
  void Finish(HttpReply reply) {
    std::lock_guard<std::mutex> lock(mutex);
    outcome = std::move(reply);
    done = true;
    changed.notify_all();
  }
};

// Progress on the wire keeps the idle limit away: the connection made, the request sent,
// bytes received. Runs on the helper thread inside WinINet calls.
void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void*, DWORD) {
  if (context == 0) return;
  switch (status) {
    case INTERNET_STATUS_CONNECTED_TO_SERVER:
    case INTERNET_STATUS_REQUEST_SENT:
    case INTERNET_STATUS_RESPONSE_RECEIVED:
      reinterpret_cast<Exchange*>(context)->MarkActivity();
      break;
    default:
      break;
  }
}

void SetTimeout(HINTERNET handle, DWORD option, unsigned ms) {
  DWORD value = ms;
  InternetSetOptionW(handle, option, &value, sizeof(value));
}

// The helper thread's whole work. Before each call that may block it looks whether the
// caller is still there.
void RunExchange(const std::shared_ptr<Exchange>& shared) {
  Exchange& x = *shared;
  const HttpRequest& request = x.request;
  HttpReply reply;
  const DWORD_PTR context = reinterpret_cast<DWORD_PTR>(&x);
  // With exact headers the agent travels as one of them, where the caller put it.
  const std::wstring agent = request.exact_headers ? L"" : request.agent;
  ScopedInternetHandle session(InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  if (!session) {
    reply.error = SystemError(L"InternetOpen");
    return x.Finish(reply);
  }
  // WinINet's own time-outs come a little after the caller's, which then speaks first and
  // says what ran out; they only bound how long a helper left behind lives.
  SetTimeout(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, x.connect_ms + kLibraryMarginMs);
  SetTimeout(session.get(), INTERNET_OPTION_SEND_TIMEOUT, x.idle_ms + kLibraryMarginMs);
  SetTimeout(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, x.idle_ms + kLibraryMarginMs);
  InternetSetStatusCallbackW(session.get(), OnStatus);
  ScopedInternetHandle connection(InternetConnectW(session.get(), request.host.c_str(), request.port, nullptr,
                                                   nullptr, INTERNET_SERVICE_HTTP, 0, context));
  if (!connection) {
    reply.error = SystemError(L"InternetConnect");
    return x.Finish(reply);
  }
  const wchar_t* accept[] = {L"*/*", nullptr};
  // The cache flags make the layer add Pragma and Cache-Control headers of its own: exact
  // headers go without them (a POST reply is not cached anyway).
  DWORD flags = INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
  if (!request.exact_headers)
    flags |= INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
  ScopedInternetHandle http(HttpOpenRequestW(connection.get(), request.verb.c_str(), request.path.c_str(), nullptr,
                                             nullptr, request.exact_headers ? nullptr : accept, flags, context));
  if (!http) {
    reply.error = SystemError(L"HttpOpenRequest");
    return x.Finish(reply);
  }
  // Wine applies the send and receive time-outs only when set on the request itself.
  SetTimeout(http.get(), INTERNET_OPTION_SEND_TIMEOUT, x.idle_ms + kLibraryMarginMs);
  SetTimeout(http.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, x.idle_ms + kLibraryMarginMs);
  std::wstring headers;
  if (request.exact_headers) {
    // The layer's own Host goes first, then each header in turn: a replaced header moves to
    // the end, so the caller's order is the order on the wire.
    HttpAddRequestHeadersW(http.get(), L"Host:", static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_REPLACE);
    for (const auto& [name, value] : request.headers) {
      const std::wstring line = name + L": " + value + L"\r\n";
      if (!HttpAddRequestHeadersW(http.get(), line.c_str(), static_cast<DWORD>(line.size()),
                                  HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE)) {
        reply.error = SystemError(L"HttpAddRequestHeaders");
        return x.Finish(reply);
      }
    }
  } else {
    for (const auto& [name, value] : request.headers) headers += name + L": " + value + L"\r\n";
  }
  if (x.Abandoned()) return;
  void* body = request.body.empty() ? nullptr : const_cast<char*>(request.body.data());
  const Clock::time_point sending = Clock::now();
  if (!HttpSendRequestW(http.get(), headers.empty() ? nullptr : headers.c_str(), static_cast<DWORD>(headers.size()),
                        body, static_cast<DWORD>(request.body.size()))) {
    reply.error = SystemError(L"HttpSendRequest");
    // Where the library's own time-out ends the wait first (Wine does not report the
    // connection as made), the failure is still the silence it is.
    if (Clock::now() - sending >= std::chrono::milliseconds(x.idle_ms)) reply.timed_out = true;
    return x.Finish(reply);
  }
  reply.sent = true;
  DWORD status = 0;
  DWORD size = sizeof(status);
  DWORD index = 0;
  if (HttpQueryInfoW(http.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, &index))
    reply.status = status;
  reply.has_length = ContentLength(http.get(), &reply.length);
  {
    std::unique_lock<std::mutex> lock(x.mutex);
    x.connected = true;
    x.last_activity = Clock::now();
    x.head = reply;
    x.head_ready = true;
    x.changed.notify_all();
    x.changed.wait(lock, [&] { return x.head_taken || x.abandoned; });
    if (x.abandoned || x.stop || !x.want_body) {
      x.done = true;
      x.outcome = reply;
      x.changed.notify_all();
      return;
    }
  }
  std::vector<char> block(kHttpBlock);
  for (;;) {
    // A read waits until its whole buffer is full: asking first what has arrived lets each
    // block through as soon as it is there, so the idle limit sees a slow server as alive.
    DWORD available = 0;
    BOOL ok = InternetQueryDataAvailable(http.get(), &available, 0, 0);
    DWORD got = 0;
    if (ok && available > 0) {
      const DWORD want = available < block.size() ? available : static_cast<DWORD>(block.size());
      ok = InternetReadFile(http.get(), block.data(), want, &got);
    }
    if (!ok || got == 0) {
      if (!ok) {
        reply.read_failed = true;
        reply.error = SystemError(L"InternetReadFile");
      }
      return x.Finish(reply);
    }
    std::unique_lock<std::mutex> lock(x.mutex);
    if (x.abandoned) return;
    x.last_activity = Clock::now();
    x.block.assign(block.data(), block.data() + got);
    x.block_ready = true;
    x.changed.notify_all();
    x.changed.wait(lock, [&] { return !x.block_ready || x.abandoned; });
    if (x.abandoned || x.stop) {
      x.done = true;
      x.outcome = reply;
      x.changed.notify_all();
      return;
    }
  }
}

std::wstring Address(const HttpRequest& request) {
  return request.host + L":" + std::to_wstring(request.port);
}

}  // namespace

bool Win32Http::IsConnected() {
  DWORD flags = 0;
  return InternetGetConnectedState(&flags, 0) != FALSE;
}

HttpReply Win32Http::Send(const HttpRequest& request, const HttpBodyReader& read,
                          const std::function<void(const HttpReply&)>& on_reply) {
  HttpReply reply;
  auto shared = std::make_shared<Exchange>();
  Exchange& x = *shared;
  x.request = request;
  x.request.cancel = nullptr;
  x.want_body = static_cast<bool>(read);
  x.idle_ms = limits_.idle_ms;
  x.connect_ms = limits_.connect_ms;
  const Clock::time_point start = Clock::now();
  x.last_activity = start;
  const Clock::time_point overall_end =
      start + std::chrono::milliseconds(limits_.OverallMs(request.body.size() + request.expected_size));

  if (request.cancel && !request.cancel->SetHook([shared] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->cancel_requested = true;
        shared->changed.notify_all();
      })) {
    reply.cancelled = true;
    reply.error = L"cancelled";
    return reply;
  }
  try {
    std::thread([shared] { RunExchange(shared); }).detach();
  } catch (const std::exception&) {
    if (request.cancel) request.cancel->ClearHook();
    reply.error = L"no thread for the request";
    return reply;
  }

  std::unique_lock<std::mutex> lock(x.mutex);
  for (;;) {
    const Clock::time_point step_end =
        x.connected ? x.last_activity + std::chrono::milliseconds(limits_.idle_ms)
                    : start + std::chrono::milliseconds(limits_.connect_ms);
    const Clock::time_point deadline = step_end < overall_end ? step_end : overall_end;
    x.changed.wait_until(lock, deadline, [&] {
      return x.cancel_requested || (x.head_ready && !x.head_taken) || x.block_ready || x.done ||
             Clock::now() >= (x.connected ? x.last_activity + std::chrono::milliseconds(limits_.idle_ms) : step_end);
    });
    if (x.cancel_requested) {
      reply.cancelled = true;
      reply.error = L"cancelled";
      break;
    }
    if (x.head_ready && !x.head_taken) {
      reply = x.head;
      lock.unlock();
      if (on_reply) on_reply(reply);
      lock.lock();
      x.head_taken = true;
      x.last_activity = Clock::now();
      x.changed.notify_all();
      if (!read) {
        x.stop = true;
        break;
      }
      continue;
    }
    if (x.block_ready) {
      std::vector<char> block;
      block.swap(x.block);
      lock.unlock();
      const bool more = read(block.data(), block.size());
      lock.lock();
      x.block_ready = false;
      x.last_activity = Clock::now();
      if (!more) {
        x.stop = true;
        reply.stopped = true;
        x.changed.notify_all();
        break;
      }
      x.changed.notify_all();
      continue;
    }
    if (x.done) {
      const bool had_head = reply.sent;
      reply.read_failed = x.outcome.read_failed;
      reply.error = x.outcome.error;
      if (!had_head) reply = x.outcome;
      if (reply.timed_out) reply.error = Address(request) + L" sent nothing for " + Seconds(limits_.idle_ms);
      break;
    }
    const Clock::time_point now = Clock::now();
    if (now >= overall_end) {
      reply.timed_out = true;
      reply.error = L"no complete answer from " + Address(request) + L" within " +
                    Seconds(limits_.OverallMs(request.body.size() + request.expected_size));
      break;
    }
    if (!x.connected && now >= start + std::chrono::milliseconds(limits_.connect_ms)) {
      reply.timed_out = true;
      reply.error = L"no connection to " + Address(request) + L" within " + Seconds(limits_.connect_ms);
      break;
    }
    if (x.connected && now >= x.last_activity + std::chrono::milliseconds(limits_.idle_ms)) {
      reply.timed_out = true;
      reply.error = Address(request) + L" sent nothing for " + Seconds(limits_.idle_ms);
      break;
    }
  }
  // Whatever the helper still does, it reports nothing more: it closes and ends.
  x.abandoned = true;
  x.changed.notify_all();
  lock.unlock();
  if (request.cancel) request.cancel->ClearHook();
  return reply;
}

}  // namespace orvane
