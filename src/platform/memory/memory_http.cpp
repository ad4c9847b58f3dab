#include "platform/memory/memory_http.h"

#include <algorithm>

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

bool MemoryHttp::IsConnected() {
  std::lock_guard<std::mutex> lock(mutex_);
  return connected_;
}

HttpReply MemoryHttp::Send(const HttpRequest& request, const HttpBodyReader& read,
                           const std::function<void(const HttpReply&)>& on_reply) {
  HttpReply reply;
  MemoryHttpAnswer answer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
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
  reply.sent = true;
  reply.status = answer.status;
  reply.has_length = answer.with_length;
  reply.length = answer.body.size();
  if (on_reply) on_reply(reply);
  if (!read) return reply;
  const std::size_t end = std::min(answer.body.size(), answer.break_after);
  for (std::size_t at = 0; at < end; at += kHttpBlock) {
    const std::size_t size = std::min(kHttpBlock, end - at);
    if (!read(answer.body.data() + at, size)) {
      reply.stopped = true;
      return reply;
    }
  }
  if (end < answer.body.size()) {
    reply.read_failed = true;
    reply.error = L"connection broken";
  }
  return reply;
}

}  // namespace orvane
