/*
 * Records posted messages and notices in two lists under one mutex, and hands out copies so tests
 * can read them without holding the lock. Post and PostText notify the condition variable after
 * each new message; Notice does not.
 */
#pragma once
// A message sink that keeps what was posted, for tests and the console tool.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/message_sink.h"

namespace orvane {

struct PostedMessage {
  std::uint32_t message;
  std::intptr_t wparam;
  std::intptr_t lparam;
  std::wstring text;  // for text messages
};

class RecordingSink : public MessageSink {
 public:
  void Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Plain messages carry an empty text.
    messages_.push_back(PostedMessage{message, wparam, lparam, {}});
    changed_.notify_all();
  }
  bool PostText(std::uint32_t message, const std::wstring& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Text messages carry zero for wparam and lparam, and the text is kept by value in the record.
    messages_.push_back(PostedMessage{message, 0, 0, text});
    changed_.notify_all();
    // Always reports success, since nothing here can fail to allocate in a way the caller is told
    // about.
    return true;
  }
  void Notice(const std::wstring& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    notices_.push_back(text);
  }
  std::vector<std::wstring> Notices() {
    std::lock_guard<std::mutex> lock(mutex_);
    return notices_;
  }
  std::vector<PostedMessage> Messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }
  // Only messages are cleared; notices stay.
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<PostedMessage> messages_;
  std::vector<std::wstring> notices_;
};

}  // namespace orvane
