// The window adapter posts each report to its window as the message the windows handle, with
// its parameters, in call order; a text arrives as a string the receiver takes and frees.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "support/scripted_reports.h"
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
