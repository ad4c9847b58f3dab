/*
 * Tracks consent for the solution button: Listed starts the delay, PressBegan stamps a press, and
 * Pressed grants one run per listing. In the idle state Pressed only answers kList, and the window
 * must call Listed itself.
 */
#include "ui/logic/solution_consent.h"

namespace orvane {

void SolutionConsent::PressBegan() {
  press_began_ = true;
  press_began_at_ = clock_.Milliseconds();
}

ConsentAnswer SolutionConsent::Pressed() {
  // Each press begun counts once.
  const bool fresh = press_began_;
  press_began_ = false;
  switch (state_) {
    case State::kIdle: return ConsentAnswer::kList;
    case State::kDone: return ConsentAnswer::kIgnore;
    case State::kListed: break;
  }
  // With the list shown at 5000 ms, a press begun at 6999 is ignored and one begun at 7000 runs; a
  // press never begun is ignored too.
  if (!fresh || press_began_at_ < listed_at_ + kDelayMs) return ConsentAnswer::kIgnore;
  state_ = State::kDone;
  return ConsentAnswer::kRun;
}

void SolutionConsent::Listed() {
  state_ = State::kListed;
  listed_at_ = clock_.Milliseconds();
  press_began_ = false;  // a press begun before the list appeared never confirms it
}

void SolutionConsent::Reset() {
  state_ = State::kIdle;
  press_began_ = false;
}

bool SolutionConsent::Ready() const {
  return state_ == State::kListed && clock_.Milliseconds() >= listed_at_ + kDelayMs;
}

}  // namespace orvane
