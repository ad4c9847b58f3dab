// Finding the Firefox profile from profiles.ini: the classic first entry, the default that
// today's files mark, and discovery once per process.
#include <gtest/gtest.h>

#include "cleaners/firefox/firefox_profile.h"
#include "cleaners/firefox/profiles_ini.h"
#include "support/browser_test.h"

namespace orvane_test {
using namespace orvane;

// The parser skips the UTF-8 BOM, ';' comments and CRLF endings. Section and key names match
// without regard to case, and spaces around values are trimmed. When two sections share a name,
// the first one wins.
TEST(ProfilesIni, AnswersAsTheProfileStringFunctions) {
  const std::string text =
      "\xEF\xBB\xBF; comment\r\n[General]\r\nStartWithLastProfile=1\r\n"
      "[Profile0]\r\n  Name = default \r\npath=\"Profiles/abc.default\"\r\nIsRelative=1x\r\n"
      "[profile0]\r\nPath=ignored\r\n";
  ProfilesIni ini(std::vector<std::uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(ini.String(L"PROFILE0", L"Name", L"-1"), L"default");
  // Both the surrounding quotes and the later "profile0" section are ignored.
  EXPECT_EQ(ini.String(L"Profile0", L"Path", L"-1"), L"Profiles/abc.default");  // quotes dropped, first section wins
  // Int reads the leading digits, so "1x" gives 1.
  EXPECT_EQ(ini.Int(L"Profile0", L"IsRelative", -1), 1);
  EXPECT_EQ(ini.Int(L"Profile0", L"Missing", -1), -1);
  EXPECT_EQ(ini.String(L"Profile1", L"Path", L"-1"), L"-1");
  // Sections lists each name as written, including both spellings of Profile0.
  EXPECT_EQ(ini.Sections(), (std::vector<std::wstring>{L"General", L"Profile0", L"profile0"}));
}

class FirefoxProfileTest : public BrowserTest {};

// Each profile gives three folders. A relative path puts the profile under the roaming root, and
// the local profile and cache2 parent under the local root. An absolute path is used as is for the
// profile and the cache2 parent, while local_profile becomes the Firefox local folder itself.
TEST_F(FirefoxProfileTest, ProfileFoldersFollowProfilesIni) {
  const std::wstring R = FirefoxRoot() + L"\\";
  const std::wstring L_ = Local() + L"\\Mozilla\\Firefox\\";
  struct Case {
    const char* name;
    std::string ini;
    std::vector<FirefoxProfileFolders> expected;
  };
  const Case cases[] = {
      {"relative first entry", "[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/abc.default\n",
       {{R + L"Profiles\\abc.default", L_ + L"Profiles\\abc.default", L_ + L"Profiles\\abc.default"}}},
      {"absolute first entry", "[Profile0]\nIsRelative=0\nPath=D:\\ff\\me\n", {{L"D:\\ff\\me", L_, L"D:\\ff\\me"}}},
      {"entry without IsRelative: the path decides",
       "[Profile0]\nPath=Profiles/abc.default\n[Profile1]\nPath=E:\\ff\\other\n",
       {{R + L"Profiles\\abc.default", L_ + L"Profiles\\abc.default", L_ + L"Profiles\\abc.default"},
        {L"E:\\ff\\other", L_, L"E:\\ff\\other"}}},
      {"first entry without Path", "[Profile0]\nIsRelative=1\n", {}},
      {"no first entry", "[Profile1]\nIsRelative=1\nPath=Profiles/x\n",
       {{R + L"Profiles\\x", L_ + L"Profiles\\x", L_ + L"Profiles\\x"}}},
      {"every profile of the file, each folder once",
       "[Install1]\nDefault=Profiles/b\n[Install2]\nDefault=Profiles/b\n"
       "[Profile0]\nIsRelative=1\nPath=Profiles/a\n[Profile1]\nIsRelative=1\nPath=Profiles/b\n"
       "[Profile2]\nIsRelative=0\nPath=D:\\elsewhere\\c\n[Profile3]\nIsRelative=1\nPath=profiles\\A\n",
       {{R + L"Profiles\\a", L_ + L"Profiles\\a", L_ + L"Profiles\\a"},
        {R + L"Profiles\\b", L_ + L"Profiles\\b", L_ + L"Profiles\\b"},
        {L"D:\\elsewhere\\c", L_, L"D:\\elsewhere\\c"}}},
      {"today's layout: first entry, then the install default",
       "[Install308046B0AF4A39CB]\nDefault=Profiles/new.default-release\nLocked=1\n\n"
       "[Profile1]\nName=default\nIsRelative=1\nPath=Profiles/old.default\nDefault=1\n\n"
       "[Profile0]\nName=default-release\nIsRelative=1\nPath=Profiles/new.default-release\n",
       {{R + L"Profiles\\new.default-release", L_ + L"Profiles\\new.default-release",
         L_ + L"Profiles\\new.default-release"},
        {R + L"Profiles\\old.default", L_ + L"Profiles\\old.default", L_ + L"Profiles\\old.default"}}},
      {"install default alone", "[InstallABC]\nDefault=Profiles/only.default\n",
       {{R + L"Profiles\\only.default", L_ + L"Profiles\\only.default", L_ + L"Profiles\\only.default"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Begin starts a new run, so this case's profiles.ini is read instead of the previous case's
    // result.
    run_.Begin();
    WriteText(FirefoxRoot() + L"\\profiles.ini", c.ini);
    FirefoxProfile found = run_.Firefox(ports);
    // found is true exactly when at least one folder was discovered.
    EXPECT_EQ(found.found, !c.expected.empty());
    ASSERT_EQ(found.folders.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(found.folders[i].profile, c.expected[i].profile);
      EXPECT_EQ(found.folders[i].local_profile, c.expected[i].local_profile);
      EXPECT_EQ(found.folders[i].cache2_parent, c.expected[i].cache2_parent);
    }
  }
}

TEST_F(FirefoxProfileTest, DiscoveryHappensOncePerRun) {
  // The first call decides the result for the whole run, even when it finds nothing.
  FirefoxProfile none = run_.Firefox(ports);  // no profiles.ini yet
  EXPECT_FALSE(none.found);
  WriteText(FirefoxRoot() + L"\\profiles.ini", "[Profile0]\nIsRelative=1\nPath=Profiles/late\n");
  EXPECT_FALSE(run_.Firefox(ports).found);  // a profile made later is not seen in this run
  // Only a new run reads the new file.
  run_.Begin();
  EXPECT_TRUE(run_.Firefox(ports).found);
}

TEST_F(FirefoxProfileTest, AProfilePathTooLongForTheClassicBufferIsNotUsed) {
  // A 260-character relative path, once joined to the root, is too long, so the profile is
  // rejected.
  WriteText(FirefoxRoot() + L"\\profiles.ini", "[Profile0]\nIsRelative=1\nPath=" + std::string(260, 'p') + "\n");
  EXPECT_FALSE(run_.Firefox(ports).found);
}

}  // namespace orvane_test
