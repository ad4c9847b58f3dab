#pragma once
// Base of the engine tests: a clean platform, a recording sink and a test clock installed.
#include <gtest/gtest.h>

#include "support/test_env.h"

namespace orvane_test {

class EngineTest : public ::testing::Test {
 protected:
  // In the constructor, so that members of derived fixtures see the clean ports.
  EngineTest() {
    env().Reset();
    ports = env().Install(sink, clock);
  }

  TestEnv& env() { return TestEnv::Get(); }
  orvane::RegistryPort& reg() { return env().registry(); }
  orvane::FilePort& files() { return env().files(); }

  orvane::RecordingSink sink;
  orvane::TestClock clock;
  orvane::Ports ports;
};

}  // namespace orvane_test
