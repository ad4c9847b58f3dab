// The Chromium profiles when the shell knows no local application-data folder, which only the
// in-memory shell can be made to say: nothing is looked for at the root of the drive.
#include <gtest/gtest.h>

#include "cleaners/browser_run.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_shell.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

class ChromeProfileNativeTest : public EngineTest {
 protected:
  BrowserRun run_;
};

TEST_F(ChromeProfileNativeTest, NoProfileWithoutLocalApplicationData) {
  env().MakeFile(L"\\google\\chrome\\User Data\\Default\\History", "");
  static_cast<MemoryShell&>(env().shell()).SetSpecialFolder(kCsidlLocalAppData, L"");
  const ChromeProfile profile = run_.Chrome(ports);
  EXPECT_FALSE(profile.found);
  EXPECT_TRUE(profile.profiles.empty());
}

}  // namespace orvane_test
