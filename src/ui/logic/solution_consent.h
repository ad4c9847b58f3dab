#pragma once
// When the custom solution window's button may make the changes it has listed. The first
// press only lists them. A later press makes them only when it began at least kDelayMs after
// the list came on screen: the second click of a double click, the repeats of a held Enter
// (no new press) and a press begun while the list was still new never give consent.
#include <cstdint>

#include "platform/clock_port.h"

namespace orvane {

enum class ConsentAnswer {
  kList,    // show what the solution would change; nothing is changed
  kIgnore,  // not a consent: do nothing
  kRun,     // make the listed changes
};

class SolutionConsent {
 public:
  static constexpr std::uint64_t kDelayMs = 2000;

  explicit SolutionConsent(ClockPort& clock) : clock_(clock) {}

  // A new press began on the button: the mouse button went down, or a key went down that
  // was up (an auto-repeat is not a new press).
  void PressBegan();
  // The button reports a press (a click, Enter, Space).
  ConsentAnswer Pressed();
  // The list of changes is on screen from now on.
  void Listed();
  // Back to nothing listed (a new solution is shown).
  void Reset();
  bool IsListed() const { return state_ == State::kListed; }
  // True once a press beginning now would give consent (the window enables the button).
  bool Ready() const;

 private:
  enum class State { kIdle, kListed, kDone };

  ClockPort& clock_;
  State state_ = State::kIdle;
  std::uint64_t listed_at_ = 0;
  bool press_began_ = false;
  std::uint64_t press_began_at_ = 0;
};

}  // namespace orvane
