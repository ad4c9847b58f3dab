// Each worker report becomes the window message the windows handle, in call order; progress
// is kept as state and posted at a pace the window can follow, and completions arrive.
#include <gtest/gtest.h>

#include "base/utf16.h"
#include "platform/http_port.h"
#include "support/scripted_reports.h"
#include "ui/logic/worker_messages.h"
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
  std::uint64_t at_ms;
};

// Records the posts on a fake clock. A window that follows takes the progress state as soon
// as a progress message is posted, as a window with an idle queue does.
class RecordedPosts final : public WorkerMessageObserver {
 public:
  std::vector<Posted> posts;
  std::uint64_t now_ms = 1000;
  bool window_follows = false;
  int refuse_completions = 0;  // how many posts of the completion the queue refuses
  std::uint64_t paused_ms = 0;
  RepairProgressState seen;  // the last state the window took

  std::size_t Count(std::uint32_t message) const {
    std::size_t n = 0;
    for (const Posted& p : posts) n += p.message == message;
    return n;
  }

 private:
  PostResult Post(std::uint32_t message, std::intptr_t wparam, std::intptr_t lparam) override {
    if (message == WM_REPAIR_COMPLETE && refuse_completions > 0) {
      --refuse_completions;
      return PostResult::QueueFull;
    }
    posts.push_back({message, wparam, lparam, false, {}, now_ms});
    if (window_follows && message == WM_REPAIR_PROGRESS) seen = Progress().TakeRepair();
    return PostResult::Posted;
  }
  bool PostText(std::uint32_t message, const std::wstring& text) override {
    posts.push_back({message, 0, 0, true, text, now_ms});
    return true;
  }
  std::uint64_t NowMs() override { return now_ms; }
  void Pause(std::uint32_t ms) override {
    paused_ms += ms;
    now_ms += ms;
  }
};

// A repair of `problems` problems, one every `step_us` microseconds of the fake clock.
void RunRepair(RecordedPosts& observer, int problems, int step_us) {
  std::uint64_t us = 0;
  observer.RepairBegun(problems);
  for (int i = 0; i < problems; ++i) {
    observer.RepairingItem(L"C:\\Temp\\junk" + std::to_wstring(i) + L".tmp");
    us += static_cast<std::uint64_t>(step_us);
    observer.now_ms += us / 1000;
    us %= 1000;
    observer.RepairProgress(i + 1);
  }
  observer.RepairCompleted(0);
}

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

TEST(WorkerMessageObserverTest, AFastRepairPostsItsProgressAtTheWindowsPace) {
  struct Case {
    const char* name;
    int problems;
    int step_us;
    bool window_follows;
    std::size_t most_progress_posts;
  };
  const Case cases[] = {
      // 30,000 problems in 3 s: about one progress message per 30 ms, not 60,000.
      {"window follows", 30000, 100, true, 3000 / kProgressPostIntervalMs + 1},
      // A window that takes nothing (its thread is busy) has one waiting, never more.
      {"window busy", 30000, 100, false, 1},
      // Slow problems: one message each (and one for the first item), as before.
      {"slow problems", 50, 40000, true, 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedPosts observer;
    observer.window_follows = c.window_follows;
    RunRepair(observer, c.problems, c.step_us);
    const std::size_t progress = observer.Count(WM_REPAIR_PROGRESS);
    EXPECT_GE(progress, 1u);
    EXPECT_LE(progress, c.most_progress_posts);
    EXPECT_EQ(observer.Count(WM_REPAIR_BEGIN), 1u);
    EXPECT_EQ(observer.Count(WM_REPAIR_COMPLETE), 1u);
    EXPECT_EQ(observer.Count(WM_REPAIR_ITEM_TEXT), 0u) << "the item is state, not a message per problem";
    ASSERT_EQ(observer.posts.back().message, WM_REPAIR_COMPLETE);
    std::uint64_t last = 0;
    bool first = true;
    for (const Posted& p : observer.posts) {
      if (p.message != WM_REPAIR_PROGRESS) continue;
      if (!first) { EXPECT_GE(p.at_ms - last, kProgressPostIntervalMs); }
      first = false;
      last = p.at_ms;
    }
    // The window reads the newest state when the completion comes.
    const RepairProgressState end = observer.Progress().TakeRepair();
    EXPECT_EQ(end.limit, c.problems);
    EXPECT_EQ(end.handled, c.problems);
    EXPECT_EQ(end.item, L"C:\\Temp\\junk" + std::to_wstring(c.problems - 1) + L".tmp");
    EXPECT_TRUE(end.completed);
    if (c.window_follows) { EXPECT_GT(observer.seen.handled, c.problems / 2) << "the bar moved during the run"; }
  }
}

TEST(WorkerMessageObserverTest, ACompletionTheQueueRefusesIsTriedAgainAndKeptAsState) {
  struct Case {
    const char* name;
    int refusals;
    bool posted;
  };
  const Case cases[] = {
      {"refused a few times", 25, true},
      {"refused for good", 1 << 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedPosts observer;
    observer.refuse_completions = c.refusals;
    RunRepair(observer, 10, 100);
    EXPECT_EQ(observer.Count(WM_REPAIR_COMPLETE), c.posted ? 1u : 0u);
    if (c.posted) EXPECT_EQ(observer.paused_ms, 25u * kRefusedPostRetryMs);
    else EXPECT_GE(observer.paused_ms, kRefusedPostGiveUpMs) << "bounded, but long";
    // Either way the window's timer finds it in the state.
    EXPECT_TRUE(observer.Progress().TakeRepair().completed);
  }
}

TEST(WorkerMessageObserverTest, TheScansCountsAndItemAreStateTheWindowReads) {
  RecordedPosts observer;
  observer.SectionBegun(13, 0);
  for (int i = 0; i < 5000; ++i) {
    observer.ProblemFound(i % 3 == 0 ? 13 : 15, 0);
    EXPECT_TRUE(observer.ScanProgress(L"C:\\Temp\\f" + std::to_wstring(i)));
  }
  observer.ProblemFound(99, 0);  // no such section: counted nowhere
  observer.SectionEnded(13, 0);
  EXPECT_EQ(observer.Count(WM_SCAN_PROGRESS), 1u) << "nobody took the state";
  EXPECT_EQ(observer.Count(WM_SCAN_ERROR_FOUND) + observer.Count(WM_SCAN_PROGRESS_TEXT), 0u);
  ScanProgressState state = observer.Progress().TakeScan();
  EXPECT_EQ(state.found[13], 1667);
  EXPECT_EQ(state.found[15], 3333);
  EXPECT_EQ(state.item, L"C:\\Temp\\f4999");
  // Taken: the next report may post again once the interval has passed.
  observer.now_ms += kProgressPostIntervalMs;
  observer.ProblemFound(13, 0);
  EXPECT_EQ(observer.Count(WM_SCAN_PROGRESS), 2u);
  // A new scan starts from nothing.
  observer.Progress().ScanReset();
  state = observer.Progress().TakeScan();
  EXPECT_EQ(state.found[13], 0);
  EXPECT_EQ(state.item, L"");
}

TEST(WorkerMessageObserverTest, ADownloadsProgressIsStateAndItsEndAlwaysArrives) {
  RecordedPosts observer;
  observer.DownloadBegun(40u << 20);
  // 40 MB in 4 KB blocks, each a millisecond apart, to a window that takes nothing meanwhile.
  for (std::uint64_t received = kHttpBlock; received <= (40u << 20); received += kHttpBlock) {
    observer.DownloadProgress(received);
    ++observer.now_ms;
  }
  observer.DownloadDone();
  EXPECT_EQ(observer.Count(WM_DOWNLOAD_PROGRESS), 1u) << "one waiting, never a flood";
  EXPECT_EQ(observer.Progress().TakeDownload(), 40u << 20) << "the window reads the latest count";
  EXPECT_EQ(observer.Count(WM_DOWNLOAD_BEGIN), 1u);
  ASSERT_EQ(observer.posts.back().message, WM_DOWNLOAD_DONE);
  // Taken: the next block posts again once the interval has passed.
  observer.now_ms += kProgressPostIntervalMs;
  observer.DownloadProgress(1);
  EXPECT_EQ(observer.Count(WM_DOWNLOAD_PROGRESS), 2u);
}

}  // namespace orvane_test
