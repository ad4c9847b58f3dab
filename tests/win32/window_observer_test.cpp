// The window adapter posts each report to its window as the message the windows handle, with
// its parameters, in call order; a text arrives as a string the receiver takes and frees. A
// repair of 30,000 problems leaves a short queue, whether the window follows or not.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "engine/engine.h"
#include "scan/scan_pacing.h"
#include "support/engine_test.h"
#include "support/scripted_reports.h"
#include "ui/logic/worker_messages.h"
#include "ui/windows/posted_text.h"
#include "ui/windows/window_observer.h"

namespace orvane_test {
using namespace orvane;

TEST(WindowObserverTest, PostsTheScriptedReportsAsTheWindowsMessages) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  WindowObserver observer;
  observer.SetWindow(window);
  std::vector<ExpectedPost> expected;
  for (const ScriptedReport& report : ReportScript()) {
    report.call(observer);
    expected.insert(expected.end(), report.posts.begin(), report.posts.end());
  }
  std::size_t i = 0;
  MSG msg;
  while (PeekMessageW(&msg, window, 0x8000, 0xBFFF, PM_REMOVE)) {
    SCOPED_TRACE(i);
    ASSERT_LT(i, expected.size()) << "one message too many: " << msg.message;
    EXPECT_EQ(msg.message, expected[i].message);
    if (expected[i].text) {
      const std::wstring text = TakePostedText(msg.wParam);
      EXPECT_EQ(text, expected[i].text) << ToUtf8(text);
    } else {
      EXPECT_EQ(static_cast<std::intptr_t>(msg.wParam), expected[i].wparam);
    }
    EXPECT_EQ(static_cast<std::intptr_t>(msg.lParam), expected[i].lparam);
    ++i;
  }
  EXPECT_EQ(i, expected.size());
  DestroyWindow(window);
}

}  // namespace orvane_test

namespace orvane_test {
using namespace orvane;

namespace {

// A repair of many problems whose files are gone already: each is handled in microseconds,
// so the thread reports as fast as it ever can.
class FloodTest : public EngineTest {
 protected:
  static constexpr int kProblems = 30000;
  FloodTest() {
    window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    observer.SetWindow(window);
    for (int i = 0; i < kProblems; ++i) {
      CError e;
      e.ErrorType = 0;
      e.Section = 15;
      e.FilePath = env().Scratch() + L"\\gone\\junk" + std::to_wstring(i) + L".tmp";
      e.ErrorTitle = L"Temporary file";
      e.Reason = L"Junk";
      engine.ScanList().Add(std::move(e));
    }
  }
  ~FloodTest() override {
    engine.Repair().Wait();
    DestroyWindow(window);
  }

  NoRepairPacing no_pacing;
  NoPacing no_scan_pacing;
  CPelluraEngine engine{ports, no_scan_pacing};
  HWND window = nullptr;
  WindowObserver observer;
};

}  // namespace

TEST_F(FloodTest, AWindowBusyThroughoutFindsAShortQueueWithTheCompletionLast) {
  engine.Repair().Start(kProblems, observer);
  engine.Repair().Wait();  // this thread takes nothing while the repair runs
  std::vector<UINT> queued;
  MSG msg;
  while (PeekMessageW(&msg, window, 0x8000, 0xBFFF, PM_REMOVE)) queued.push_back(msg.message);
  EXPECT_EQ(engine.Repair().Outcome().handled, kProblems);
  ASSERT_FALSE(queued.empty());
  EXPECT_LE(queued.size(), 3u) << "the begin, one progress message, the completion";
  EXPECT_EQ(queued.front(), WM_REPAIR_BEGIN);
  EXPECT_EQ(queued.back(), WM_REPAIR_COMPLETE);
  const RepairProgressState state = observer.Progress().TakeRepair();
  EXPECT_EQ(state.handled, kProblems);
  EXPECT_TRUE(state.completed);
}

TEST_F(FloodTest, AWindowThatFollowsGetsAFewMessagesAndTheLatestState) {
  const ULONGLONG start = GetTickCount64();
  engine.Repair().Start(kProblems, observer);
  std::size_t received = 0, progress = 0;
  bool completed = false;
  RepairProgressState seen;
  while (!completed && GetTickCount64() - start < 120000) {
    MSG msg;
    if (!PeekMessageW(&msg, window, 0x8000, 0xBFFF, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLPOSTMESSAGE);
      continue;
    }
    ++received;
    if (msg.message == WM_REPAIR_PROGRESS) {
      ++progress;
      seen = observer.Progress().TakeRepair();
    }
    if (msg.message == WM_REPAIR_COMPLETE) {
      completed = true;
      seen = observer.Progress().TakeRepair();
    }
  }
  const double seconds = static_cast<double>(GetTickCount64() - start) / 1000.0;
  ASSERT_TRUE(completed);
  EXPECT_LE(received, 2 + static_cast<std::size_t>(seconds * 1000 / kProgressPostIntervalMs) + 1) << seconds << " s";
  EXPECT_LT(received, 500u) << "never a message per problem";
  EXPECT_GE(progress, 1u);
  EXPECT_EQ(seen.handled, kProblems);
  EXPECT_EQ(seen.item, engine.ScanList().At(kProblems - 1).FilePath);
}

}  // namespace orvane_test
