// Each worker report becomes exactly the window message the windows handle, in call order.
#include <gtest/gtest.h>

#include "base/utf16.h"
#include "support/scripted_reports.h"
#include "ui/logic/worker_routing.h"

namespace orvane_test {
using namespace orvane;

namespace {

struct Posted {
  std::uint32_t message;
  std::intptr_t wparam;
  std::intptr_t lparam;
  bool has_text;
  std::wstring text;
};

class RecordedPosts final : public WorkerMessageObserver {
 public:
  std::vector<Posted> posts;
  bool refuse_texts = false;

 private:
  void Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) override {
    posts.push_back({message, wparam, lparam, false, {}});
  }
  bool PostText(std::uint32_t message, const std::wstring& text) override {
    if (refuse_texts) return false;
    posts.push_back({message, 0, 0, true, text});
    return true;
  }
};

}  // namespace

TEST(WorkerMessageObserverTest, EveryReportPostsItsMessageWithItsParameters) {
  RecordedPosts observer;
  std::vector<ExpectedPost> expected;
  for (const ScriptedReport& report : ReportScript()) {
    report.call(observer);
    expected.insert(expected.end(), report.posts.begin(), report.posts.end());
  }
  ASSERT_EQ(observer.posts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const Posted& got = observer.posts[i];
    EXPECT_EQ(got.message, expected[i].message);
    EXPECT_EQ(got.has_text, expected[i].text != nullptr);
    // A text message carries its text in wParam alone; the router frees exactly those.
    EXPECT_EQ(RouteOf(got.message).carries_text, got.has_text);
    if (got.has_text) {
      EXPECT_EQ(got.text, expected[i].text) << ToUtf8(got.text);
    } else {
      EXPECT_EQ(got.wparam, expected[i].wparam);
      EXPECT_EQ(got.lparam, expected[i].lparam);
    }
  }
}

TEST(WorkerMessageObserverTest, AProgressTextThatCannotBePostedEndsTheScan) {
  RecordedPosts observer;
  observer.refuse_texts = true;
  EXPECT_FALSE(observer.ScanProgress(L"HKEY_CURRENT_USER\\Software"));
  EXPECT_TRUE(observer.posts.empty());
}

}  // namespace orvane_test
