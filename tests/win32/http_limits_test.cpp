// The WinINet adapter against local servers that answer, go silent or stall: every request
// ends within its limits, and a cancel from another thread ends it at once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/win32/win32_http.h"
#include "support/local_http_server.h"

namespace orvane_test {
using namespace orvane;

namespace {

using Way = LocalHttpServer::Way;
using Clock = std::chrono::steady_clock;

constexpr char kHeaders[] = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";

HttpRequest RequestTo(const LocalHttpServer& server) {
  HttpRequest request;
  request.agent = L"test";
  request.host = L"127.0.0.1";
  request.port = server.port();
  request.path = L"/file";
  return request;
}

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

}  // namespace

TEST(Win32HttpLimits, EveryRequestEndsWithinItsLimits) {
  HttpLimits limits;
  limits.connect_ms = 2000;
  limits.idle_ms = 600;
  limits.overall_ms = 1500;
  struct Case {
    const char* name;
    Way way;
    std::string bytes;
    bool timed_out;
    bool sent;
    std::size_t received;  // bytes handed to the reader
    long long within_ms;
  } cases[] = {
      {"an answer", Way::Answer, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", false,
       true, 5, 1500},
      {"accepts and says nothing", Way::Silent, "", true, false, 0, 2000},
      {"stops after some bytes", Way::StallAfterSending, std::string(kHeaders) + std::string(5000, 'x'), true, true,
       4096, 2000},
      // Data keeps coming, each byte within the idle limit, but the whole takes too long.
      {"drips for ever", Way::Drip, kHeaders, true, true, 0, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalHttpServer server(c.way, c.bytes);
    Win32Http http(limits);
    std::size_t received = 0;
    const Clock::time_point start = Clock::now();
    const HttpReply reply = http.Send(RequestTo(server), [&](const char*, std::size_t size) {
      received += size;
      return true;
    });
    const long long took = MillisecondsSince(start);
    EXPECT_LT(took, c.within_ms);
    EXPECT_EQ(reply.timed_out, c.timed_out) << testing::PrintToString(reply.error);
    EXPECT_EQ(reply.sent, c.sent);
    EXPECT_FALSE(reply.cancelled);
    if (c.way == Way::Drip) {
      EXPECT_GT(received, 0u);
      EXPECT_GE(took, 1400);  // not the idle limit: bytes kept arriving
    } else {
      EXPECT_GE(received, c.received);
    }
    EXPECT_EQ(reply.error.empty(), !c.timed_out) << testing::PrintToString(reply.error);
  }
}

TEST(Win32HttpLimits, CancelEndsAWaitingRequestAtOnce) {
  struct Case {
    const char* name;
    Way way;
    std::string bytes;
  } cases[] = {
      {"silent server", Way::Silent, ""},
      {"stalled body", Way::StallAfterSending, std::string(kHeaders) + std::string(5000, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalHttpServer server(c.way, c.bytes);
    Win32Http http;  // the product's limits: half a minute without data
    HttpCancel cancel;
    HttpRequest request = RequestTo(server);
    request.cancel = &cancel;
    std::thread canceller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      cancel.Cancel();
    });
    const Clock::time_point start = Clock::now();
    const HttpReply reply = http.Send(request, [](const char*, std::size_t) { return true; });
    const long long took = MillisecondsSince(start);
    canceller.join();
    EXPECT_TRUE(reply.cancelled);
    EXPECT_FALSE(reply.timed_out);
    EXPECT_GE(took, 350);
    EXPECT_LT(took, 1500);
  }
  // Cancelled before it began: nothing is sent at all.
  LocalHttpServer server(Way::Silent, "");
  HttpCancel cancel;
  cancel.Cancel();
  HttpRequest request = RequestTo(server);
  request.cancel = &cancel;
  const HttpReply reply = Win32Http().Send(request, {});
  EXPECT_TRUE(reply.cancelled);
  EXPECT_FALSE(reply.sent);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace orvane_test
