#pragma once
// Base of the engine tests: a clean platform, a recording observer and a test clock installed.
#include <gtest/gtest.h>

#include "support/recording_observer.h"
#include "support/test_env.h"

namespace orvane_test {

class EngineTest : public ::testing::Test {
 protected:
  // In the constructor, so that members of derived fixtures see the clean ports.
  EngineTest() {
    env().Reset();
    ports = env().Install(clock);
  }

  TestEnv& env() { return TestEnv::Get(); }
  orvane::RegistryPort& reg() { return env().registry(); }
  orvane::FilePort& files() { return env().files(); }

  orvane::RecordingObserver observer;
  orvane::TestClock clock;
  orvane::Ports ports;
};

}  // namespace orvane_test
