// Which folders go after a repair: only those that its own deletions of junk emptied, below the
// root the section scanned, never that root, a kept folder, a folder still holding something or
// anything reached through a link; and never for a registry problem, whatever happens to its
// record. Both environments: under Wine the links and the removals are the real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cleaners/scan_roots.h"
#include "core/file_services.h"
#include "platform/shell_port.h"
#include "repair/emptied_folders.h"
#include "repair/restore.h"
#include "support/browser_test.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

namespace {

std::wstring WithoutTrailingBackslash(std::wstring path) {
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

}  // namespace

TEST(EmptiedFolderBounds, OnlyPlainNamesStrictlyBelowTheRootCount) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* root;
    bool below;
  };
  const Case cases[] = {
      {L"C:\\T\\a", L"C:\\T", true},
      {L"c:\\t\\A\\b", L"C:\\T", true},             // case is not told apart
      {L"C:\\T", L"C:\\T", false},                  // the root itself
      {L"C:\\", L"C:\\T", false},
      {L"C:\\Tx\\a", L"C:\\T", false},              // a sibling that starts alike
      {L"C:\\T\\..\\Windows", L"C:\\T", false},     // climbs out again
      {L"C:\\T\\a\\..\\..\\x", L"C:\\T", false},
      {L"C:\\T\\.\\a", L"C:\\T", false},
      {L"C:\\T\\a/../../x", L"C:\\T", false},       // Windows takes "/" as a separator too
      {L"C:\\T\\\\a", L"C:\\T", false},             // an empty name
      {L"C:\\T\\a\\", L"C:\\T", false},
      {L"C:\\T\\a", L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(std::wstring(c.folder) + L" below " + c.root));
    EXPECT_EQ(IsStrictlyBelow(c.folder, c.root), c.below);
  }
}

class EmptiedFoldersTest : public EngineTest {
 protected:
  // A root of section 15's kind (walked up to) and of section 11's (own folder only), in the
  // scratch folder, which is no kept folder.
  std::wstring Root() { return env().Scratch() + L"\\root"; }
  EmptiedFolders Folders(const std::wstring& root) {
    return EmptiedFolders(ports, [root](int section) {
      if (section == 15) return ScanRoots{EmptiedFolderRule::UpToRoot, {root}};
      if (section == 11) return ScanRoots{EmptiedFolderRule::OwnFolder, {root}};
      return ScanRoots{};
    });
  }
  static CError Junk(int section, const std::wstring& path, int type = 0) {
    CError e;
    e.ErrorType = type;
    e.Section = section;
    e.FilePath = path;
    return e;
  }
};

// What the repair removed (relative to the root; a trailing backslash: a folder item), and which
// folders must be gone or stay afterwards ("" is the root).
TEST_F(EmptiedFoldersTest, EmptiedFoldersGoUpToTheRootWhichStays) {
  struct Case {
    const char* name;
    int section;
    std::vector<const wchar_t*> files;    // made first
    std::vector<const wchar_t*> removed;  // then removed, as the repair would
    std::vector<const wchar_t*> gone;
    std::vector<const wchar_t*> stay;
  };
  const Case cases[] = {
      {"emptied folders go, deepest first, the root stays", 15,
       {L"a\\b\\x.tmp", L"a\\y.tmp"}, {L"a\\b\\x.tmp", L"a\\y.tmp"}, {L"a\\b", L"a"}, {L""}},
      {"a file the user did not choose keeps its folder", 15,
       {L"c\\keep.txt", L"c\\e\\y.tmp"}, {L"c\\e\\y.tmp"}, {L"c\\e"}, {L"c", L"c\\keep.txt"}},
      {"a removed folder item lets its parent go", 15, {L"f\\i\\"}, {L"f\\i\\"}, {L"f"}, {L""}},
      {"a shortcut takes its own folder only", 11, {L"g\\h\\old.lnk"}, {L"g\\h\\old.lnk"}, {L"g\\h"}, {L"g"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring root = Root() + Decimal(++n);
    auto at = [&root](const wchar_t* relative) {
      return *relative ? root + L"\\" + relative : root;
    };
    for (const wchar_t* f : c.files) {
      if (EndsWith(f, L"\\")) env().MakeFolder(WithoutTrailingBackslash(at(f)));
      else env().MakeFile(at(f));
    }
    EmptiedFolders folders = Folders(root);
    for (const wchar_t* r : c.removed) {
      const std::wstring path = at(r);
      if (EndsWith(path, L"\\")) ASSERT_EQ(files().RemoveFolder(WithoutTrailingBackslash(path)), kOk);
      else ASSERT_EQ(files().RemoveFile(path), kOk);
      folders.Removed(Junk(c.section, path));
    }
    folders.RemoveEmpty();
    for (const wchar_t* g : c.gone) EXPECT_FALSE(env().Exists(at(g))) << ToUtf8(g);
    for (const wchar_t* s : c.stay) EXPECT_TRUE(env().Exists(at(s))) << ToUtf8(s);
  }
}

// The Desktop, emptied by the repair of a broken shortcut, stays: programs expect it.
TEST_F(EmptiedFoldersTest, AKeptFolderStaysBelowTheRoot) {
  const std::wstring desktop = WithoutTrailingBackslash(env().shell().SpecialFolder(kCsidlDesktop));
  ASSERT_FALSE(desktop.empty());
  env().MakeFile(desktop + L"\\orvane-sweep.lnk");
  const std::wstring profile = FolderOf(desktop);
  EmptiedFolders folders(ports, [&profile](int) { return ScanRoots{EmptiedFolderRule::UpToRoot, {profile}}; });
  ASSERT_EQ(files().RemoveFile(desktop + L"\\orvane-sweep.lnk"), kOk);
  folders.Removed(Junk(11, desktop + L"\\orvane-sweep.lnk"));
  folders.RemoveEmpty();
  EXPECT_TRUE(env().Exists(desktop));
}

// Another program swaps an emptied folder, or one above it, for a link to an empty folder
// elsewhere: neither the link nor what it leads to is removed.
TEST_F(EmptiedFoldersTest, NothingReachedThroughALinkIsRemoved) {
  const std::wstring root = Root();
  const std::wstring target = env().Scratch() + L"\\elsewhere";
  env().MakeFolder(target + L"\\inner");
  env().MakeFolder(root);
  ASSERT_TRUE(env().PlantLink(root + L"\\swapped", target + L"\\inner"));
  ASSERT_TRUE(env().PlantLink(root + L"\\above", target));
  EmptiedFolders folders = Folders(root);
  folders.Removed(Junk(15, root + L"\\swapped\\x.tmp"));
  folders.Removed(Junk(15, root + L"\\above\\inner\\y.tmp"));
  folders.RemoveEmpty();
  EXPECT_TRUE(env().Exists(target + L"\\inner"));
  EXPECT_TRUE(env().Exists(root + L"\\swapped"));
  EXPECT_TRUE(env().Exists(root + L"\\above"));
  env().RemovePlantedLink(root + L"\\swapped");
  env().RemovePlantedLink(root + L"\\above");
}

// Only a file problem of a section with a rule, lying below its root, notes its folder.
TEST_F(EmptiedFoldersTest, NothingOutsideTheRulesGoes) {
  const std::wstring root = Root();
  struct Case {
    const char* name;
    CError problem;
    std::wstring folder;  // empty, and must stay
  };
  const std::wstring outside = env().Scratch() + L"\\outside";
  const Case cases[] = {
      {"a file outside the root", Junk(15, outside + L"\\a\\x.tmp"), outside + L"\\a"},
      {"a path that climbs out of the root", Junk(15, root + L"\\..\\outside\\b\\x.tmp"), outside + L"\\b"},
      {"a registry problem's missing file", Junk(15, root + L"\\vendor\\agent.exe", 1), root + L"\\vendor"},
      {"a recycle-bin problem", Junk(15, root + L"\\bin\\x.tmp", 3), root + L"\\bin"},
      {"a section without a rule", Junk(14, root + L"\\logs\\setup.log"), root + L"\\logs"},
  };
  EmptiedFolders folders = Folders(root);
  for (const Case& c : cases) {
    env().MakeFolder(c.folder);
    folders.Removed(c.problem);
  }
  folders.RemoveEmpty();
  for (const Case& c : cases) EXPECT_TRUE(env().Exists(c.folder)) << c.name;
}

// The roots come from the sections' scan plans: the folders the junk scans walk.
TEST_F(EmptiedFoldersTest, EachSectionHasTheRootsItsScanWalks) {
  const std::wstring temp = WithoutTrailingBackslash(files().TempPath());
  const std::wstring cache = WithoutTrailingBackslash(env().shell().SpecialFolder(kCsidlInternetCache));
  const std::wstring profile = files().ExpandEnvironment(L"%USERPROFILE%");
  const std::wstring windows_temp = files().ExpandEnvironment(L"%WinDir%") + L"\\Temp";
  for (int section = 0; section < kSectionCount; ++section) {
    SCOPED_TRACE(section);
    const ScanRoots roots = ScanRootsOfSection(ports, section);
    switch (static_cast<Section>(section)) {
      case Section::ProgramShortcuts:
        EXPECT_EQ(roots.rule, EmptiedFolderRule::OwnFolder);
        EXPECT_EQ(roots.roots, std::vector<std::wstring>{profile});
        break;
      case Section::WindowsTemp:
        EXPECT_EQ(roots.rule, EmptiedFolderRule::UpToRoot);
        EXPECT_EQ(roots.roots, std::vector<std::wstring>{windows_temp});
        break;
      case Section::TempFiles:
        EXPECT_EQ(roots.rule, EmptiedFolderRule::UpToRoot);
        EXPECT_EQ(roots.roots, (std::vector<std::wstring>{temp, cache}));
        break;
      case Section::InternetCache:
        EXPECT_EQ(roots.rule, EmptiedFolderRule::UpToRoot);  // the roots: the browser test below
        break;
      default:
        EXPECT_EQ(roots.rule, EmptiedFolderRule::None);
        EXPECT_TRUE(roots.roots.empty());
    }
  }
}

class EmptiedCacheFoldersTest : public BrowserTest {};

TEST_F(EmptiedCacheFoldersTest, TheCacheSectionsRootsAreTheBrowsersCacheFolders) {
  const std::wstring chrome = ChromeFolder();
  env().MakeFile(chrome + L"\\Cache\\Cache_Data\\f_000001", "cached");
  const ScanRoots roots = ScanRootsOfSection(ports, static_cast<int>(Section::InternetCache));
  // The profile folder's own trailing backslash stays in the name, as the cleaner lists it.
  EXPECT_NE(std::find(roots.roots.begin(), roots.roots.end(), chrome + L"\\\\Cache"), roots.roots.end());
}

class RegistryProblemFolderTest : public RepairTest {
 protected:
  // An empty folder where a registry value's missing file would be, below a root a junk scan
  // walks: if anything took the registry problem for junk, this folder would go.
  std::wstring Folder() { return files().TempPath() + L"EmptyVendor"; }
  CError Problem() { return ValueProblem(4, L"Agent", Folder() + L"\\agent.exe"); }
};

// Discarding the record, keeping it (through the ignored-problems file and back) or repairing it:
// the empty folder its missing file names stays.
TEST_F(RegistryProblemFolderTest, NoFolderGoesWhateverBecomesOfTheRecord) {
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"discarded", [&] {
         engine().ScanList().Add(Problem());
         engine().ScanList().Remove({true});
         engine().ScanList().Add(Problem());
         engine().ScanList().Clear();
       }},
      {"kept and read back", [&] {
         engine().ScanList().Add(Problem());
         ASSERT_EQ(engine().Ignored().IgnoreAllProblems(), 1);
         ASSERT_EQ(engine().Ignored().Load().loaded, 1);
         engine().ScanList().Clear();
       }},
      {"repaired", [&] {
         SetText(L"Agent", Folder() + L"\\agent.exe");
         Repair({Problem()});
         ASSERT_EQ(Outcome().repaired, 1);
         EXPECT_EQ(Value(L"Agent").first, 0u);
         engine().ScanList().Clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env().MakeFolder(Folder());
    c.act();
    EXPECT_TRUE(env().Exists(Folder()));
  }
  files().RemoveFolder(Folder());
}

// As found on a machine: a Run value names a program whose empty folder is still there. The
// scan, a second scan replacing its list, keeping the problem and repairing it all leave the
// folder, with the real adapters under Wine too.
TEST_F(RegistryProblemFolderTest, AScannedRunValueLeavesTheEmptyFolderItNames) {
  const std::wstring run = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  const std::wstring folder = L"C:\\Program Files\\OrvaneEmptyVendor";
  struct CleanUp {
    std::function<void()> act;
    ~CleanUp() { act(); }
  } clean_up{[&] {
    RegistryKey key;
    if (key.Open(reg(), kRoot, run, RegAccess::Write) == kOk) reg().DeleteValue(key.Handle(), L"OrvaneProbeAgent");
    files().RemoveFolder(folder);
  }};
  env().MakeFolder(folder);
  SetText(L"OrvaneProbeAgent", folder + L"\\agent.exe", kRegSz, run);
  engine().SetBrowserSelection({L"0", L"0", L"0"});
  SectionFlags startup{};
  startup[static_cast<int>(Section::WindowsStartup)] = true;
  // Only the probe's problem stays in the list: the prefix may have Run values of its own.
  auto scan = [&] {
    engine().Scan().Start(startup, observer);
    engine().Scan().Wait();
    std::vector<bool> others(engine().ScanList().Count(), true);
    for (std::size_t i = 0; i < others.size(); ++i)
      if (engine().ScanList().At(i).Item.ValueName == L"OrvaneProbeAgent") others[i] = false;
    engine().ScanList().Remove(others);
    return engine().ScanList().Count();
  };
  ASSERT_EQ(scan(), 1u);
  EXPECT_TRUE(env().Exists(folder)) << "scanned";
  ASSERT_EQ(scan(), 1u);
  EXPECT_TRUE(env().Exists(folder)) << "scanned again";
  ASSERT_EQ(engine().Ignored().IgnoreAllProblems(), 1);
  ASSERT_EQ(engine().Ignored().Load().loaded, 1);
  EXPECT_TRUE(env().Exists(folder)) << "kept and read back";
  engine().Repair().Start(1, observer);
  engine().Repair().Wait();
  EXPECT_EQ(Outcome().repaired, 1);
  EXPECT_EQ(Value(L"OrvaneProbeAgent", run).first, 0u);
  engine().ScanList().Clear();
  EXPECT_TRUE(env().Exists(folder)) << "repaired";
}

class JunkRepairFolderTest : public RepairTest {
 protected:
  JunkRepairFolderTest() { DeleteFolderTree(files(), Temp()); }
  ~JunkRepairFolderTest() override { DeleteFolderTree(files(), Temp()); }
  // Below the user's temporary folder, the root section 15 walks.
  std::wstring Temp() { return files().TempPath() + L"orvane-sweep"; }
};

// A stopped repair still takes along the folders that the problems it reached emptied.
TEST_F(JunkRepairFolderTest, AStoppedRepairStillRemovesWhatItEmptied) {
  RepairItemHookObserver hook;
  CPelluraEngine stopped(ports, no_pacing_);
  for (const wchar_t* name : {L"\\a\\x.tmp", L"\\b\\y.tmp", L"\\c\\z.tmp"}) {
    env().MakeFile(Temp() + name);
    stopped.ScanList().Add(FileProblem(15, Temp() + name));
  }
  hook.at = 1;
  hook.on_item = [&] { stopped.Repair().Thread()->Running.store(0); };
  stopped.Repair().Start(3, hook);
  stopped.Repair().Wait();
  EXPECT_FALSE(env().Exists(Temp() + L"\\a"));
  EXPECT_FALSE(env().Exists(Temp() + L"\\b"));
  EXPECT_TRUE(env().Exists(Temp() + L"\\c\\z.tmp")) << "not reached";
}

// Between the removal of a file and the end of the run, another program swaps its emptied
// folder for a link to an empty folder elsewhere: that folder stays.
TEST_F(JunkRepairFolderTest, AFolderSwappedForALinkDuringTheRunStays) {
  RepairItemHookObserver hook;
  CPelluraEngine engine(ports, no_pacing_);
  const std::wstring target = Dir() + L"\\elsewhere";
  env().MakeFolder(target);
  env().MakeFile(Temp() + L"\\sub\\x.tmp");
  env().MakeFile(Temp() + L"\\y.tmp");
  engine.ScanList().Add(FileProblem(15, Temp() + L"\\sub\\x.tmp"));
  engine.ScanList().Add(FileProblem(15, Temp() + L"\\y.tmp"));
  bool planted = false;
  hook.at = 1;
  hook.on_item = [&] { planted = env().PlantLink(Temp() + L"\\sub", target); };
  engine.Repair().Start(2, hook);
  engine.Repair().Wait();
  ASSERT_TRUE(planted);
  EXPECT_EQ(engine.Repair().Outcome().repaired, 2);
  EXPECT_TRUE(env().Exists(target));
  EXPECT_TRUE(env().Exists(Temp() + L"\\sub"));
  env().RemovePlantedLink(Temp() + L"\\sub");
}

// A dead shortcut in a program's own group of the profile takes that group along, and nothing
// above it.
TEST_F(JunkRepairFolderTest, AShortcutTakesItsEmptiedGroupOnly) {
  const std::wstring profile = files().ExpandEnvironment(L"%USERPROFILE%");
  const std::wstring group = profile + L"\\orvane-links\\Old Vendor";
  env().MakeFile(group + L"\\old.lnk");
  Repair({FileProblem(11, group + L"\\old.lnk")});
  EXPECT_EQ(Outcome().repaired, 1);
  EXPECT_FALSE(env().Exists(group));
  EXPECT_TRUE(env().Exists(profile + L"\\orvane-links"));
  files().RemoveFolder(profile + L"\\orvane-links");
}

}  // namespace orvane_test
