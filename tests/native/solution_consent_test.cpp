// The custom solution window's consent: only a press that begins once the listed changes
// have been on screen for the delay runs them; double clicks, held keys and early presses
// do not.
#include <gtest/gtest.h>

#include <string>

#include "platform/memory/test_clock.h"
#include "ui/logic/solution_consent.h"

namespace orvane_test {
using namespace orvane;

namespace {

class StepClock : public TestClock {
 public:
  std::uint64_t Milliseconds() override { return now; }
  std::uint64_t now = 5000;
};

}  // namespace

TEST(SolutionConsentTest, OnlyAFreshPressAfterTheDelayRuns) {
  // Steps: 'b' a press begins, 'p' the button reports a press, a number: milliseconds pass.
  // The first 'p' lists the changes (at the time it comes).
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::string answers;  // one letter per 'p': L(ist), I(gnore), R(un)
  };
  const Case cases[] = {
      {"deliberate confirmation", {"b", "p", "2000", "b", "p"}, "LR"},
      {"confirmation a moment too early", {"b", "p", "1999", "b", "p"}, "LI"},
      {"double click on the first button", {"b", "p", "300", "b", "p", "2000"}, "LI"},
      {"double click, then a real press", {"b", "p", "300", "b", "p", "2000", "b", "p"}, "LIR"},
      {"held Enter repeating past the delay", {"b", "p", "500", "p", "1000", "p", "1000", "p", "5000", "p"}, "LIIII"},
      {"held Enter, let go, pressed again", {"b", "p", "500", "p", "3000", "b", "p"}, "LIR"},
      {"mouse pressed early, let go late", {"b", "p", "1500", "b", "1000", "p"}, "LI"},
      {"a press reported without a beginning", {"b", "p", "3000", "p"}, "LI"},
      {"a press after the run", {"b", "p", "2500", "b", "p", "b", "p"}, "LRI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepClock clock;
    SolutionConsent consent(clock);
    std::string answers;
    for (const std::string& step : c.steps) {
      if (step == "b") {
        consent.PressBegan();
      } else if (step == "p") {
        const ConsentAnswer answer = consent.Pressed();
        answers += answer == ConsentAnswer::kList ? 'L' : answer == ConsentAnswer::kRun ? 'R' : 'I';
        if (answer == ConsentAnswer::kList) consent.Listed();
      } else {
        clock.now += std::stoull(step);
      }
    }
    EXPECT_EQ(c.answers, answers);
  }
}

TEST(SolutionConsentTest, ReadyOnlyWhileListedAndAfterTheDelay) {
  StepClock clock;
  SolutionConsent consent(clock);
  EXPECT_FALSE(consent.Ready());
  consent.PressBegan();
  ASSERT_EQ(ConsentAnswer::kList, consent.Pressed());
  consent.Listed();
  EXPECT_FALSE(consent.Ready());
  clock.now += SolutionConsent::kDelayMs - 1;
  EXPECT_FALSE(consent.Ready());
  clock.now += 1;
  EXPECT_TRUE(consent.Ready());
  consent.PressBegan();
  ASSERT_EQ(ConsentAnswer::kRun, consent.Pressed());
  // Once run, nothing more: not even another deliberate press.
  EXPECT_FALSE(consent.Ready());
  clock.now += 10000;
  consent.PressBegan();
  EXPECT_EQ(ConsentAnswer::kIgnore, consent.Pressed());
  // A new solution starts over.
  consent.Reset();
  consent.PressBegan();
  EXPECT_EQ(ConsentAnswer::kList, consent.Pressed());
}

}  // namespace orvane_test
