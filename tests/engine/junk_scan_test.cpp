// The junk-file sections: shortcuts (11), the Windows temporary folder (13), log files (14),
// temporary files (15) and the recycle bin (16); natively in memory, under Wine against real
// files, real shortcuts and the (sandboxed) recycle bin.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cleaners/junk_file_scan.h"
#include "cleaners/recycle_bin_scan.h"
#include "cleaners/temp_folder_scan.h"
#include "engine/engine.h"
#include "base/text.h"
#include "scan/error.h"
#include "support/engine_test.h"
#include "support/junk_fixtures.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Holds the fields one problem is compared by. Ordering uses only the upper-cased path, so Sorted
// lines up two listings whatever order they were found in. Equality ignores case on the path
// alone; reason and title must match exactly.
struct Found {
  std::int32_t type;
  std::int32_t section;
  std::wstring path;
  std::wstring reason;
  std::wstring title;
  bool operator<(const Found& o) const { return ToUpper(path) < ToUpper(o.path); }
  bool operator==(const Found& o) const {
    return type == o.type && section == o.section && EqualsNoCase(path, o.path) && reason == o.reason &&
           title == o.title;
  }
};

// Lets gtest print a Found in a failure message as its five fields instead of raw bytes.
void PrintTo(const Found& f, std::ostream* os) {
  *os << "{" << f.type << ", " << f.section << ", " << ::testing::PrintToString(f.path) << ", "
      << ::testing::PrintToString(f.reason) << ", " << ::testing::PrintToString(f.title) << "}";
}

// Builds the problem the temporary-folder walks are expected to add: type 0, with the path inside
// the reason. For example, C:\t\a.tmp gives the reason "The target file for C:\t\a.tmp file".
Found TempItem(std::int32_t section, const std::wstring& path, const std::wstring& title) {
  return Found{0, section, path, L"The target file for " + path + L" file", title};
}

// Runs the scan functions directly on one context instead of through the engine's driver, so each
// test sees only what a single scan adds.
class JunkScanTest : public EngineTest {
 protected:
  // The context writes its problems into list, and Running is set to 1 so the scans go on.
  // AStoppedScanAddsNothing sets it back to 0.
  JunkScanTest() {
    context.Errors = &list;
    context.Running.store(1);
  }

  // Begins a section the way the driver does for these scans.
  void Begin(std::int32_t section, std::int32_t ordinal) { context.BeginOwnSection(section, ordinal); }

  // Copies the list in the order the scan added the problems. It also checks that no junk problem
  // carries a registry key or value name.
  std::vector<Found> Problems() const {
    std::vector<Found> found;
    for (std::size_t i = 0; i < list.Count(); ++i) {
      const CError& e = list.At(i);
      EXPECT_TRUE(e.Item.SubKey.empty() && e.Item.ValueName.empty()) << "junk problems carry no registry item";
      found.push_back(Found{e.ErrorType, e.Section, e.FilePath, e.Reason, e.ErrorTitle});
    }
    return found;
  }
  std::vector<Found> Sorted(std::vector<Found> found) const {
    std::sort(found.begin(), found.end());
    return found;
  }
  // The problems whose path lies under folder, in the order they were found.
  std::vector<Found> Under(const std::wstring& folder) const {
    // Keeps only paths strictly below folder. The added backslash stops a sibling such as tmp2
    // from matching tmp.
    std::vector<Found> found;
    for (const Found& f : Problems())
      if (StartsWithNoCase(f.path, folder + L"\\")) found.push_back(f);
    return found;
  }
  // On a miss it records a failure and returns found.size(). That index is never below a real one,
  // so an EXPECT_LT that uses it also fails.
  std::size_t IndexOf(const std::vector<Found>& found, const std::wstring& path) const {
    for (std::size_t i = 0; i < found.size(); ++i)
      if (EqualsNoCase(found[i].path, path)) return i;
    ADD_FAILURE() << "not found: " << ::testing::PrintToString(path);
    return found.size();
  }

  // These members are declared before context on purpose: context holds pacing and counters, so
  // they must already be constructed when it is.
  const std::wstring root = env().Scratch();
  NoPacing pacing;
  SectionCounters counters;
  CErrorListEx list;
  CScanContext context{observer, pacing, counters, files()};
};

// Of the seven files, only names ending in .log or .tmp, in any case and at any depth, are
// expected. x.log.bak, keep.tmp.txt, the bare .log and readme.txt are not. The folder old.log must
// not be listed either.
TEST_F(JunkScanTest, LogFileScanListsTmpAndLogFilesOfAnyCaseUnderTheWindowsFolder) {
  const std::wstring win = root + L"\\win";
  for (const wchar_t* name : {L"setup.log", L"A.TMP", L"x.log.bak", L".log", L"readme.txt", L"sub\\deep.Log",
                              L"sub\\keep.tmp.txt"})
    env().MakeFile(win + L"\\" + name);
  env().MakeFolder(win + L"\\old.log");
  ScopedVariable windir(L"WinDir", win);
  // Section 14 is begun with ordinal 0. The problems and counters below are checked against
  // section 14.
  context.BeginSection(L"HKEY_CURRENT_USER", kHkeyCurrentUser, 14, 0, false);

  ScanLogFiles(context, ports, L"%WinDir%");

  auto log = [&](const std::wstring& name) {
    return Found{0, 14, win + L"\\" + name, L"The target file junk clean found.", L"Temp Clean"};
  };
  EXPECT_EQ(Sorted(Problems()), Sorted({log(L"setup.log"), log(L"A.TMP"), log(L"sub\\deep.Log")}));
  EXPECT_EQ(counters[14].Found.load(), 3);
  // Progress names each folder as it is listed, as a bare path.
  std::set<std::wstring> progress;
  for (const Reported& m : observer.Reports())
    if (m.what == Report::ScanProgress) progress.insert(ToUpper(m.text));
  // A folder shows in progress as its path with a trailing backslash. Progress is compared in
  // upper case, so the case the walk reports does not matter.
  EXPECT_TRUE(progress.count(ToUpper(win + L"\\sub\\"))) << "no progress for the subfolder";
}

// Expects three problems: the two links to the removed file and the file that is not a shortcut at
// all. A link to a folder that exists, a shell-item link and a folder named .lnk are not reported.
TEST_F(JunkScanTest, ShortcutScanReportsLinksWhoseTargetIsGone) {
  const std::wstring profile = root + L"\\profile";
  env().MakeFile(profile + L"\\docs\\kept.txt");
  env().MakeFile(profile + L"\\docs\\gone.txt");
  MakeShortcut(profile + L"\\good.lnk", profile + L"\\docs\\kept.txt");
  MakeShortcut(profile + L"\\gone.lnk", profile + L"\\docs\\gone.txt");
  MakeShortcut(profile + L"\\Desktop\\deep\\gone too.lnk", profile + L"\\docs\\gone.txt");
  MakeShortcut(profile + L"\\folder.lnk", profile + L"\\docs");
  MakeShellItemShortcut(profile + L"\\computer.lnk");
  env().MakeFile(profile + L"\\broken.lnk", "not a shortcut");
  env().MakeFolder(profile + L"\\folder named.lnk");
  // The target is removed only after its links are made, so each link was created while its target
  // existed.
  files().RemoveFile(profile + L"\\docs\\gone.txt");
  ScopedVariable user_profile(L"USERPROFILE", profile);
  context.BeginSection(L"HKEY_CURRENT_USER", kHkeyCurrentUser, 11, 0, false);

  ScanShortcuts(context, ports, L"%USERPROFILE%");

  auto missing = [&](const std::wstring& name) {
    return Found{0, 11, profile + L"\\" + name, L"The target file for this shortcut file does not exist.",
                 L"Missing Shortcut."};
  };
  EXPECT_EQ(Sorted(Problems()), Sorted({missing(L"gone.lnk"), missing(L"Desktop\\deep\\gone too.lnk"),
                                        missing(L"broken.lnk")}));
}

// Folders are listed with a trailing backslash, and each comes after everything inside it, as the
// three order checks below require.
TEST_F(JunkScanTest, TempWalkListsEverythingFoldersAfterTheirContentsAndChangesNothing) {
  const std::wstring temp = root + L"\\tmp";
  env().MakeFile(temp + L"\\a.tmp");
  env().MakeFile(temp + L"\\sub\\b.txt");
  env().MakeFile(temp + L"\\sub\\inner\\c.dat");
  env().MakeFile(temp + L"\\ro.txt");
  env().MakeFolder(temp + L"\\empty");
  // Making the file read-only lets the test show that the walk does not change attributes.
  ASSERT_EQ(files().SetAttributes(temp + L"\\ro.txt", kAttrReadOnly), kOk);
  ScopedVariable tmp(L"TMP", temp);
  Begin(15, 15);

  ScanTempFolders(context, ports, false);

  const std::vector<Found> found = Under(temp);
  auto item = [&](const std::wstring& name) { return TempItem(15, temp + L"\\" + name, L"Temp Clean"); };
  EXPECT_EQ(Sorted(found), Sorted({item(L"a.tmp"), item(L"ro.txt"), item(L"empty\\"), item(L"sub\\"),
                                   item(L"sub\\b.txt"), item(L"sub\\inner\\"), item(L"sub\\inner\\c.dat")}));
  EXPECT_LT(IndexOf(found, temp + L"\\sub\\b.txt"), IndexOf(found, temp + L"\\sub\\"));
  EXPECT_LT(IndexOf(found, temp + L"\\sub\\inner\\c.dat"), IndexOf(found, temp + L"\\sub\\inner\\"));
  EXPECT_LT(IndexOf(found, temp + L"\\sub\\inner\\"), IndexOf(found, temp + L"\\sub\\"));
  // Listing is all a scan does: the read-only file keeps its attribute, the empty folder is
  // still there for the user to decide on.
  EXPECT_NE(files().GetAttributes(temp + L"\\ro.txt") & kAttrReadOnly, 0u);
  EXPECT_TRUE(env().Exists(temp + L"\\empty"));
}

// Section 15 walks the internet cache as well as the TMP folder, and the TMP folder comes first.
TEST_F(JunkScanTest, TempFilesSectionWalksTheInternetCacheAfterTheTemporaryFolder) {
  const std::wstring temp = root + L"\\tmp";
  env().MakeFile(temp + L"\\a.tmp");
  const std::wstring internet_cache = env().shell().SpecialFolder(kCsidlInternetCache);
  ASSERT_FALSE(internet_cache.empty());
  const std::wstring cached = internet_cache + L"\\orvane-cached.tmp";
  env().MakeFile(cached);
  ScopedVariable tmp(L"TMP", temp);
  Begin(15, 15);

  ScanTempFolders(context, ports, false);
  // The planted cache file is removed right after the scan, before any check can fail, so it is
  // not left behind in the real cache folder.
  files().RemoveFile(cached);

  const std::vector<Found> found = Problems();
  EXPECT_LT(IndexOf(found, temp + L"\\a.tmp"), IndexOf(found, cached));
  for (const Found& f : found)
    EXPECT_TRUE(StartsWithNoCase(f.path, temp + L"\\") || StartsWithNoCase(f.path, internet_cache + L"\\"))
        << ::testing::PrintToString(f.path);
}

// With true, ScanTempFolders walks only the Temp folder under WinDir. notes.log directly under
// WinDir must not appear.
TEST_F(JunkScanTest, WindowsTempSectionWalksTheTempFolderOfTheWindowsFolder) {
  const std::wstring win = root + L"\\win";
  env().MakeFile(win + L"\\Temp\\setup.tmp");
  env().MakeFile(win + L"\\notes.log");
  ScopedVariable windir(L"WinDir", win);
  Begin(13, 13);

  ScanTempFolders(context, ports, true);

  // The title "Windows Temporary Clean" sets these problems apart from the "Temp Clean" ones of
  // section 15.
  EXPECT_EQ(Problems(), (std::vector<Found>{TempItem(13, win + L"\\Temp\\setup.tmp", L"Windows Temporary Clean")}));
  // AddJunkItem reports the title and the item as the progress text.
  bool progress = false;
  for (const Reported& m : observer.Reports())
    progress |= m.what == Report::ScanProgress &&
                EqualsNoCase(m.text, L"Windows Temporary Clean\\" + win + L"\\Temp\\setup.tmp");
  EXPECT_TRUE(progress);
}

// Where no temporary folder is set the platform falls back to the profile (or a variable may
// name a drive root): the user's own files there are no junk.
TEST_F(JunkScanTest, TempScanSkipsAFolderThatIsTheProfileOrADriveRoot) {
  // Each case leaves the temporary folder unset or points it at the profile or a drive root. In
  // every case only internet-cache items may be listed, so thesis.doc must never appear.
  const std::wstring profile = root + L"\\profile";
  env().MakeFile(profile + L"\\Documents\\thesis.doc");
  ScopedVariable user_profile(L"USERPROFILE", profile);
  struct Case {
    const char* name;
    std::optional<std::wstring> tmp, temp;
  };
  const Case cases[] = {
      {"no temporary folder set", std::nullopt, std::nullopt},
      {"the profile itself", profile, profile},
      {"a drive root", std::wstring(root.substr(0, 2) + L"\\"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is cleared for each case, so Problems() holds only that case's findings.
    list.Clear();
    ScopedVariable tmp(L"TMP", c.tmp), temp_variable(L"TEMP", c.temp);
    Begin(15, 15);
    ScanTempFolders(context, ports, false);
    const std::wstring internet_cache = env().shell().SpecialFolder(kCsidlInternetCache);
    // If the internet cache folder cannot be found, any problem at all fails this check.
    for (const Found& f : Problems())
      EXPECT_TRUE(!internet_cache.empty() && StartsWithNoCase(f.path, internet_cache + L"\\"))
          << ::testing::PrintToString(f.path);
  }
}

// A link in the temporary folder may lead anywhere: it is neither entered nor listed.
TEST_F(JunkScanTest, TempWalkNeitherFollowsNorListsFolderLinks) {
  const std::wstring temp = root + L"\\tmp";
  env().MakeFile(root + L"\\elsewhere\\outside.doc");
  env().MakeFile(temp + L"\\own.tmp");
  // The link points outside the temporary folder. Its reparse-point attribute is checked first, so
  // the test really does hold a link.
  ASSERT_TRUE(env().PlantLink(temp + L"\\link", root + L"\\elsewhere"));
  ASSERT_NE(files().GetAttributes(temp + L"\\link") & kAttrReparsePoint, 0u);
  Begin(15, 15);

  // The walk is called directly on the folder path ending in a backslash with a match-all pattern.
  // No variable or driver is involved.
  WalkTempFolder(context, files(), temp + L"\\", L"*.*", kTempTitle);

  EXPECT_EQ(Problems(), (std::vector<Found>{TempItem(15, temp + L"\\own.tmp", L"Temp Clean")}));
}

// The bin is emptied first, so the two recycled files are its only items.
TEST_F(JunkScanTest, RecycleBinItemsBecomeRecycleBinProblemsNamedAsTheBinShowsThem) {
  ASSERT_TRUE(env().shell().EmptyRecycleBin());
  env().MakeFile(root + L"\\first.txt");
  env().MakeFile(root + L"\\second.dat");
  RecycleFile(root + L"\\first.txt");
  RecycleFile(root + L"\\second.dat");
  // Section 14 is begun here only to set HKEY_CURRENT_USER as the root key name. Section 16 is
  // then begun with ordinal 3, which every ProblemFound report must carry.
  context.BeginSection(L"HKEY_CURRENT_USER", kHkeyCurrentUser, 14, 2, false);
  Begin(16, 3);

  ScanRecycleBin(context, ports.shell);

  auto recycled = [](const std::wstring& name) {
    // Recycle-bin problems have type 3, and their path is the bare file name as the bin shows it,
    // not the folder it was deleted from.
    return Found{3, 16, name, L"The target file for " + name + L" file", L"Recycle Clean"};
  };
  EXPECT_EQ(Sorted(Problems()), Sorted({recycled(L"first.txt"), recycled(L"second.dat")}));
  // Each item's progress text is the folder it was deleted from and its name, after the root
  // key name that outside sections 11 to 15 leads every progress text.
  std::set<std::wstring> progress;
  for (const Reported& m : observer.Reports()) {
    if (m.what == Report::ScanProgress) progress.insert(ToUpper(m.text));
    if (m.what == Report::ProblemFound) {
      EXPECT_EQ(m.first, 16);
      EXPECT_EQ(m.second, 3);
    }
  }
  EXPECT_EQ(progress, (std::set<std::wstring>{ToUpper(L"HKEY_CURRENT_USER\\" + root + L"\\first.txt"),
                                              ToUpper(L"HKEY_CURRENT_USER\\" + root + L"\\second.dat")}));
  // The bin is emptied again so later tests start from an empty bin.
  ASSERT_TRUE(env().shell().EmptyRecycleBin());
}

TEST_F(JunkScanTest, AStoppedScanAddsNothing) {
  env().MakeFile(root + L"\\tmp\\a.tmp");
  env().MakeFile(root + L"\\win\\Temp\\b.tmp");
  env().MakeFile(root + L"\\win\\c.log");
  env().MakeFile(root + L"\\profile\\d.lnk", "not a shortcut");
  ScopedVariable tmp(L"TMP", root + L"\\tmp"), windir(L"WinDir", root + L"\\win");
  // With Running at 0, every scan below must return without adding a problem or posting a report.
  context.Running.store(0);

  // Paths are passed as they are instead of through variables. The scans must still stop before
  // using them.
  ScanShortcuts(context, ports, root + L"\\profile");
  ScanLogFiles(context, ports, root + L"\\win");
  ScanTempFolders(context, ports, true);
  ScanTempFolders(context, ports, false);
  ScanRecycleBin(context, ports.shell);

  EXPECT_EQ(list.Count(), 0u);
  EXPECT_TRUE(observer.Reports().empty());
  // The file searches end at once rather than walking on without adding anything.
  EXPECT_TRUE(context.Finder.Found().empty());
}

// The driver's section steps with the junk scans installed: one begin and one end per
// section; the temporary-folder sections use their number as ordinal, the others the count.
TEST_F(JunkScanTest, ADriverScanPostsOneBeginAndOneEndPerJunkSection) {
  ASSERT_TRUE(env().shell().EmptyRecycleBin());
  env().MakeFile(root + L"\\profile\\broken.lnk", "not a shortcut");
  env().MakeFile(root + L"\\win\\Temp\\a.tmp");
  env().MakeFile(root + L"\\win\\b.log");
  env().MakeFile(root + L"\\tmp\\c.tmp");
  env().MakeFile(root + L"\\bin.txt");
  RecycleFile(root + L"\\bin.txt");
  ScopedVariable profile(L"USERPROFILE", root + L"\\profile"), windir(L"WinDir", root + L"\\win"),
      tmp(L"TMP", root + L"\\tmp");
  SectionFlags flags{};
  for (int s : {11, 13, 14, 15, 16}) flags[s] = true;

  {
    // The engine lives only in this block, so the reports are read after it is destroyed.
    CPelluraEngine engine(ports, pacing);
    engine.Scan().Start(flags, observer);
    engine.Scan().Wait();
    for (int s : {11, 13, 14, 15, 16}) EXPECT_GE(engine.Counters()[s].Found.load(), 1) << "section " << s;
  }

  // Keeps each begin, end and completion in order. Each ProblemFound must come right after a
  // SectionBegun with the same section and ordinal, with no end between them.
  std::vector<std::tuple<Report, std::int64_t, std::int64_t>> steps;
  for (const Reported& m : observer.Reports()) {
    if (m.what == Report::SectionBegun || m.what == Report::SectionEnded || m.what == Report::ScanCompleted) {
      steps.emplace_back(m.what, m.first, m.second);
    } else if (m.what == Report::ProblemFound) {
      ASSERT_FALSE(steps.empty());
      EXPECT_EQ(std::get<0>(steps.back()), Report::SectionBegun) << "a problem outside its section";
      EXPECT_EQ(std::make_pair(m.first, m.second), std::make_pair(std::get<1>(steps.back()), std::get<2>(steps.back())));
    }
  }
  using Step = std::tuple<Report, std::int64_t, std::int64_t>;
  const Report B = Report::SectionBegun, E = Report::SectionEnded;
  // The expected ordinals are 0 for 11, 13 for 13, 2 for 14, 15 for 15 and 4 for 16. A single
  // ScanCompleted comes last.
  EXPECT_EQ(steps, (std::vector<Step>{Step{B, 11, 0}, Step{E, 11, 0}, Step{B, 13, 13}, Step{E, 13, 13},
                                      Step{B, 14, 2}, Step{E, 14, 2}, Step{B, 15, 15}, Step{E, 15, 15},
                                      Step{B, 16, 4}, Step{E, 16, 4}, Step{Report::ScanCompleted, 0, 0}}));
  ASSERT_TRUE(env().shell().EmptyRecycleBin());
}

}  // namespace
}  // namespace orvane_test
