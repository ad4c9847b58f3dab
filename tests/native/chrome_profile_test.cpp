// The Chrome profile folder when the shell knows no local application-data folder, which only
// the in-memory shell can be made to say.
#include <gtest/gtest.h>

#include "cleaners/chrome/chrome_profile.h"
#include "platform/memory/memory_shell.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

class ChromeProfileNativeTest : public EngineTest {
 protected:
  ~ChromeProfileNativeTest() override { ForgetChromeProfile(); }
};

TEST_F(ChromeProfileNativeTest, FolderStartsAtTheRootWithoutLocalApplicationData) {
  ForgetChromeProfile();
  static_cast<MemoryShell&>(env().shell()).SetSpecialFolder(kCsidlLocalAppData, L"");
  orvane::ChromeProfile profile = DiscoverChromeProfile(*ports.shell);
  EXPECT_TRUE(profile.found);  // found whether or not the folder exists
  EXPECT_EQ(profile.path, L"\\google\\chrome\\User Data\\Default\\");
}

}  // namespace orvane_test
