// File services, the recursive finder and the version reader.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/file_finder.h"
#include "core/file_services.h"
#include "base/text.h"
#include "core/version_info.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

// FileNameOf takes the text after the last backslash, or the whole text if there is none. FolderOf
// drops the last backslash and the name after it.
TEST(PathText, NamesFoldersAndTrailingBackslashes) {
  EXPECT_EQ(FileNameOf(L"C:\\a\\b.txt"), L"b.txt");
  EXPECT_EQ(FileNameOf(L"plain.txt"), L"plain.txt");
  EXPECT_EQ(FolderOf(L"C:\\x.exe"), L"C:");
  EXPECT_EQ(FolderOf(L"x.exe"), L"");
  EXPECT_EQ(AddTrailingBackslash(L""), L"");
  EXPECT_EQ(AddTrailingBackslash(L"C:\\a"), L"C:\\a\\");
  EXPECT_EQ(AddTrailingBackslash(L"C:\\a\\"), L"C:\\a\\");
  // A trailing forward slash already counts as a separator, so no backslash is added after it.
  EXPECT_EQ(AddTrailingBackslash(L"C:/a/"), L"C:/a/");
}

// Matching ignores case. "*.*" matches a name without a dot, "?" stands for exactly one character,
// and "*.log" does not match a name that ends in ".bak".
TEST(PathText, WildcardMatchingFollowsFileNameRules) {
  const struct {
    const wchar_t* name;
    const wchar_t* pattern;
    bool match;
  } cases[] = {
      {L"readme", L"*.*", true},      {L"a.log", L"*.log", true},    {L"A.LOG", L"*.log", true},
      {L"a.log.bak", L"*.log", false}, {L"ab.txt", L"a?.txt", true},  {L"abc.txt", L"a?.txt", false},
      {L"x", L"*", true},             {L"setup.log", L"set*.l*", true},
  };
  // On failure, only the first character of the name is printed.
  for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name[0];
}

class FileServicesTest : public EngineTest {
 protected:
  std::wstring root;
  // skip holds a match that the exclusion must hide. folder.log is a folder whose own name matches
  // "*.log".
  void SetUp() override {
    root = env().Scratch();
    env().MakeFile(root + L"\\a.log");
    env().MakeFile(root + L"\\b.txt");
    env().MakeFile(root + L"\\sub\\c.log");
    env().MakeFile(root + L"\\sub\\deep\\d.log");
    env().MakeFile(root + L"\\skip\\e.log");
    env().MakeFolder(root + L"\\folder.log");
  }
  // Upper-casing every entry before sorting makes the comparison ignore case.
  std::vector<std::wstring> Sorted(std::vector<std::wstring> v) {
    for (auto& s : v) s = ToUpper(s);
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(FileServicesTest, ExistenceAndExpansion) {
  EXPECT_TRUE(PathExists(files(), root + L"\\a.log"));
  // A wildcard pattern counts as existing when something matches it. An empty path never exists.
  EXPECT_TRUE(PathExists(files(), root + L"\\*.txt"));
  EXPECT_TRUE(PathExists(files(), root + L"\\sub"));
  EXPECT_FALSE(PathExists(files(), root + L"\\missing.log"));
  EXPECT_FALSE(PathExists(files(), L""));
  // An unknown variable is left in the text unchanged.
  EXPECT_EQ(ExpandPath(files(), L"%NO_SUCH_VARIABLE_HERE%\\x"), L"%NO_SUCH_VARIABLE_HERE%\\x");
  std::wstring windows = ExpandPath(files(), L"%WinDir%");
  EXPECT_TRUE(EqualsNoCase(windows, L"C:\\windows")) << windows.size();
  EXPECT_TRUE(EndsWith(AppDataFolder(files()), L"\\Orvane"));
  EXPECT_TRUE(EqualsNoCase(ProgramFolder(files()), FolderOf(files().ModuleFileName())));
}

TEST_F(FileServicesTest, RecursiveSearchListsSubfoldersFirstAndHonoursExclusion) {
  CFileFinder finder(files());
  finder.SetExclusionPath(ToUpper(root + L"\\skip"));
  // The Log struct reaches the callback through its void pointer, which the callback casts back.
  std::vector<std::pair<int, std::wstring>> events;
  struct Log {
    std::vector<std::pair<int, std::wstring>>* events;
  } log{&events};
  finder.SetCallback(
      [](CFileFinder& f, int code, void* data) {
        auto* l = static_cast<Log*>(data);
        // A listing event records the folder being listed. A found event records the entry just
        // added, the last one in Found.
        l->events->emplace_back(code, code == kFinderListingFolder ? f.CurrentFolder() : f.Found().back());
      },
      &log);
  // A folder that matches the pattern is reported with a trailing backslash, as folder.log shows
  // below.
  std::size_t n = finder.FindFiles(root, L"*.log", true);

  EXPECT_EQ(Sorted(finder.Found()),
            Sorted({root + L"\\a.log", root + L"\\sub\\c.log", root + L"\\sub\\deep\\d.log",
                    root + L"\\folder.log\\"}));
  EXPECT_EQ(n, 4u);
  // Every folder is announced before its own files, and a parent after its subfolders.
  auto pos = [&](int code, const std::wstring& what) {
    for (std::size_t i = 0; i < events.size(); ++i)
      if (events[i].first == code && EqualsNoCase(events[i].second, what)) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(pos(kFinderListingFolder, root + L"\\sub\\deep\\"), pos(kFinderListingFolder, root + L"\\sub\\"));
  EXPECT_LT(pos(kFinderListingFolder, root + L"\\sub\\"), pos(kFinderListingFolder, root + L"\\"));
  EXPECT_LT(pos(kFinderListingFolder, root + L"\\"), pos(kFinderFileFound, root + L"\\a.log"));
  // The excluded folder is never even listed, not merely filtered out of the results.
  EXPECT_EQ(pos(kFinderListingFolder, root + L"\\skip\\"), -1);
}

TEST_F(FileServicesTest, SearchesAppendAndTrailingBackslashMakesNoDifference) {
  CFileFinder finder(files());
  // The first call finds a.log and the folder folder.log.
  EXPECT_EQ(finder.FindFiles(root, L"*.log", false), 2u);  // a.log and the folder folder.log
  // Found is not cleared between calls, and each call returns the size of the whole list. The
  // second call adds the same two entries and returns 2 + 2 = 4.
  EXPECT_EQ(finder.FindFiles(root + L"\\", L"*.log", false), 4u);
  EXPECT_EQ(Sorted({finder.Found()[0], finder.Found()[1]}), Sorted({finder.Found()[2], finder.Found()[3]}));
  // Searching a missing folder adds nothing, so the returned total stays 4.
  EXPECT_EQ(finder.FindFiles(root + L"\\nowhere", L"*.*", true), 4u);
}

TEST_F(FileServicesTest, StopRequestEndsTheWholeSearch) {
  CFileFinder finder(files());
  finder.SetCallback([](CFileFinder& f, int code, void*) {
    // A stop request made at the first found file ends the search everywhere, so exactly one entry
    // is found.
    if (code == kFinderFileFound) f.RequestStop();
  }, nullptr);
  finder.FindFiles(root, L"*.*", true);
  EXPECT_EQ(finder.Found().size(), 1u);
}

TEST_F(FileServicesTest, FileWithoutVersionResource) {
  // A file without a version resource is invalid, and each getter returns a placeholder text
  // instead of an empty string.
  env().MakeFile(root + L"\\plain.exe", "not a program");
  CVersionInfo info(env().versions(), root + L"\\plain.exe");
  EXPECT_FALSE(info.Valid());
  EXPECT_EQ(info.GetProductVersion(), L"<no version info found>");
  EXPECT_EQ(info.GetReleaseDate(), L"<no version info found>");
}

TEST_F(FileServicesTest, OwnVersionResourceGivesVersionAndReleaseDate) {
  // The test program carries the product's version resource under Wine; natively the
  // in-memory environment gives the program file the same strings.
  CVersionInfo info(env().versions(), files().ModuleFileName());
  ASSERT_TRUE(info.Valid());
  // Values are read under a string prefix that StringPrefix returns, and a value missing from the
  // resource gives empty text.
  EXPECT_EQ(info.StringPrefix(), L"\\StringFileInfo\\040904b0\\");
  EXPECT_EQ(info.GetProductVersion(), L"1.0.0.0");
  EXPECT_EQ(info.GetReleaseDate(), L"12-DEC-2026");
  EXPECT_EQ(info.Get(L"NoSuchValue"), L"");
}

}  // namespace orvane_test
