#include "platform/win32/win32_http.h"

#include <windows.h>
#include <wininet.h>

#include <cstdlib>

#include "platform/win32/scoped_win.h"

namespace orvane {
namespace {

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

}  // namespace

bool Win32Http::IsConnected() {
  DWORD flags = 0;
  return InternetGetConnectedState(&flags, 0) != FALSE;
}

HttpReply Win32Http::Send(const HttpRequest& request, const HttpBodyReader& read,
                          const std::function<void(const HttpReply&)>& on_reply) {
  HttpReply reply;
  // With exact headers the agent travels as one of them, where the caller put it.
  const std::wstring agent = request.exact_headers ? L"" : request.agent;
  ScopedInternetHandle session(InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  if (!session) {
    reply.error = SystemError(L"InternetOpen");
    return reply;
  }
  ScopedInternetHandle connection(InternetConnectW(session.get(), request.host.c_str(),
                                                   request.port, nullptr, nullptr,
                                                   INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) {
    reply.error = SystemError(L"InternetConnect");
    return reply;
  }
  const wchar_t* accept[] = {L"*/*", nullptr};
  // The cache flags make the layer add Pragma and Cache-Control headers of its own: exact
  // headers go without them (a POST reply is not cached anyway).
  DWORD flags = INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
  if (!request.exact_headers)
    flags |= INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
  ScopedInternetHandle http(HttpOpenRequestW(connection.get(), request.verb.c_str(),
                                             request.path.c_str(), nullptr, nullptr,
                                             request.exact_headers ? nullptr : accept, flags, 0));
  if (!http) {
    reply.error = SystemError(L"HttpOpenRequest");
    return reply;
  }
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
        return reply;
      }
    }
  } else {
    for (const auto& [name, value] : request.headers) headers += name + L": " + value + L"\r\n";
  }
  void* body = request.body.empty() ? nullptr : const_cast<char*>(request.body.data());
  if (!HttpSendRequestW(http.get(), headers.empty() ? nullptr : headers.c_str(),
                        static_cast<DWORD>(headers.size()), body,
                        static_cast<DWORD>(request.body.size()))) {
    reply.error = SystemError(L"HttpSendRequest");
    return reply;
  }
  reply.sent = true;
  DWORD status = 0;
  DWORD size = sizeof(status);
  DWORD index = 0;
  if (HttpQueryInfoW(http.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                     &index)) {
    reply.status = status;
  }
  reply.has_length = ContentLength(http.get(), &reply.length);
  if (on_reply) on_reply(reply);
  if (!read) return reply;
  char block[kHttpBlock];
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(http.get(), block, sizeof(block), &got)) {
      reply.read_failed = true;
      reply.error = SystemError(L"InternetReadFile");
      return reply;
    }
    if (got == 0) return reply;
    if (!read(block, got)) {
      reply.stopped = true;
      return reply;
    }
  }
}

}  // namespace orvane
