// What another program of the signed-in user can plant where the elevated program cleans,
// restores or writes: links, folders swapped for links between a check and the act, hard
// links. Every attack must leave everything outside the intended place as it was, say why
// in the results, and lose no data. Natively the in-memory files hold the links; under Wine
// they are Linux symbolic links, which Wine shows as reparse points.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "cleaners/folder_walk.h"
#include "cleaners/temp_folder_scan.h"
#include "core/file_finder.h"
#include "core/file_services.h"
#include "platform/memory/memory_files.h"
#include "platform/shell_port.h"
#include "repair/backup_set_list.h"
#include "repair/record_reader.h"
#include "reports/scan_report.h"
#include "scan/scan_context.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

namespace {

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

}  // namespace

class LinkAttackTest : public RepairTest {
 protected:
  LinkAttackTest() {
    env().MakeFile(Outside() + L"\\victim.txt", "precious");
    env().MakeFile(Outside() + L"\\sub\\deep.txt", "deep");
  }
  // The place no repair of the product may touch.
  std::wstring Outside() { return Dir() + L"\\outside"; }
  // A new place for each case of a table: what a case planted stays out of the next one's way.
  std::wstring Place() { return Dir() + L"\\place" + Decimal(cases_); }
  void NextCase() { ++cases_; }
  int cases_ = 0;
  void ExpectOutsideUntouched(const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(FileText(Outside() + L"\\victim.txt"), "precious");
    EXPECT_EQ(FileText(Outside() + L"\\sub\\deep.txt"), "deep");
    std::vector<std::wstring> names;
    files().Find(Outside() + L"\\*", [&names](const FindEntry& e) {
      if (e.name != L"." && e.name != L"..") names.push_back(ToLower(e.name));
      return true;
    });
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"sub", L"victim.txt"})) << "nothing made or removed there";
  }
};

// Walks of the places the product cleans never enter a link, and list nothing behind one.
TEST_F(LinkAttackTest, WalksNeitherEnterNorListALink) {
  struct Walk {
    const char* name;
    std::function<std::vector<std::wstring>(const std::wstring& place)> run;
  };
  const Walk walks[] = {
      {"browser cache delete",
       [this](const std::wstring& place) {
         WalkOptions options;
         options.Recurse = options.DeleteFiles = true;
         WalkFolder(files(), place + L"\\", {L"*.*"}, options, nullptr);
         return std::vector<std::wstring>{};
       }},
      {"browser cache listing",
       [this](const std::wstring& place) {
         WalkOptions options;
         options.Recurse = true;
         std::vector<std::wstring> items;
         WalkFolder(files(), place + L"\\", {L"*.*"}, options, &items);
         return items;
       }},
      {"temporary folder scan",
       [this](const std::wstring& place) {
         NoPacing pacing;
         SectionCounters counters;
         CErrorListEx list;
         CScanContext context{observer, pacing, counters, files()};
         context.Errors = &list;
         context.Running.store(1);
         context.BeginOwnSection(15, 15);
         WalkTempFolder(context, files(), place + L"\\", L"*.*", kTempTitle);
         std::vector<std::wstring> items;
         for (std::size_t i = 0; i < list.Count(); ++i) items.push_back(list.At(i).FilePath);
         return items;
       }},
      {"log file search",
       [this](const std::wstring& place) {
         CFileFinder finder(files());
         finder.FindFiles(place, L"*.txt", true);
         return finder.Found();
       }},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    NextCase();
    env().MakeFile(Place() + L"\\own.tmp", "junk");
    ASSERT_TRUE(env().PlantLink(Place() + L"\\link", Outside()));
    ASSERT_TRUE(env().PlantLink(Place() + L"\\file-link.txt", Outside() + L"\\victim.txt"));
    for (const std::wstring& item : walk.run(Place()))
      EXPECT_FALSE(Has(ToLower(item), L"\\link\\")) << ToUtf8(item);
    ExpectOutsideUntouched(walk.name);
    EXPECT_NE(files().GetAttributes(Place() + L"\\link"), kInvalidAttributes) << "the link itself stays too";
  }
}

// Between the scan and the repair another program swaps what the scan saw for a link: the
// repair refuses that problem with the reason and repairs the rest.
TEST_F(LinkAttackTest, ARepairRefusesWhatNowLeadsThroughALink) {
  struct Swap {
    const char* name;
    const wchar_t* problem;                    // what the scan found, in the place
    std::function<bool()> plant;               // the swap after the scan
  };
  std::wstring place;
  const Swap swaps[] = {
      {"its folder is now a link", L"\\sub\\victim.txt",
       [&] { return env().PlantLink(place + L"\\sub", Outside()); }},
      {"the folder item is now a link", L"\\sub\\", [&] { return env().PlantLink(place + L"\\sub", Outside() + L"\\sub"); }},
      {"the file is now a link", L"\\victim.txt",
       [&] { return env().PlantLink(place + L"\\victim.txt", Outside() + L"\\victim.txt"); }},
  };
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(swap.name);
    NextCase();
    place = Place();
    env().MakeFile(place + L"\\sub\\victim.txt", "junk");
    env().MakeFile(place + L"\\victim.txt", "junk");
    env().MakeFile(place + L"\\plain.tmp", "junk");
    ASSERT_TRUE(swap.plant());
    Repair({FileProblem(15, place + swap.problem), FileProblem(15, place + L"\\plain.tmp")});
    ExpectOutsideUntouched(swap.name);
    EXPECT_FALSE(env().Exists(place + L"\\plain.tmp")) << "the rest is repaired";
    ASSERT_EQ(Outcome().not_repaired.size(), 1u);
    EXPECT_TRUE(Has(Outcome().not_repaired[0].why, L"link")) << ToUtf8(Outcome().not_repaired[0].why);
  }
}

// Between the backup and the restore another program puts a link or a second name where the
// file comes back: nothing is written there, the reason is shown and the backup is kept.
TEST_F(LinkAttackTest, ARestoreWritesNothingThroughALinkOrASharedFile) {
  struct Swap {
    const char* name;
    std::function<bool(const std::wstring& target)> plant;
    const wchar_t* reason;
  };
  const Swap swaps[] = {
      {"its folder is now a link",
       [&](const std::wstring&) {
         env().MakeFolder(Place());  // whether or not the repair took the emptied folders along
         return env().PlantLink(Place() + L"\\sub", Outside());
       },
       L"link"},
      {"the file is now a link",
       [&](const std::wstring& target) {
         env().MakeFolder(Place() + L"\\sub");
         return env().PlantLink(target, Outside() + L"\\victim.txt");
       },
       L"link"},
      {"the file is now a second name of another",
       [&](const std::wstring& target) {
         env().MakeFolder(Place() + L"\\sub");  // whether or not the repair took the emptied folder along
         return env().PlantHardLink(target, Outside() + L"\\victim.txt");
       },
       L"hard links"},
  };
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(swap.name);
    NextCase();
    const std::wstring target = Place() + L"\\sub\\victim.txt";
    env().MakeFile(target, "the user's own");
    Repair({FileProblem(15, target)});
    ASSERT_EQ(Outcome().repaired, 1) << (Outcome().not_repaired.empty() ? "" : ToUtf8(Outcome().not_repaired[0].why));
    ASSERT_TRUE(swap.plant(target));

    CBackupSetList sets(ports);
    sets.Reload();
    ASSERT_EQ(sets.Rows().size(), 1u);
    RestoreOutcome outcome;
    const std::wstring message = sets.Restore(0, &outcome);
    ExpectOutsideUntouched(swap.name);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_TRUE(Has(message, swap.reason)) << ToUtf8(message);
    sets.Reload();
    EXPECT_EQ(sets.Rows().size(), 1u) << "the backup is kept";
    DeleteFolderTree(files(), Root());
  }
}

// A backup folder that is a link would send the copies of cookies, histories and files
// wherever it leads: nothing is removed without a backup in a folder of the program's own.
TEST_F(LinkAttackTest, ABackupFolderThatIsALinkIsNotUsed) {
  DeleteFolderTree(files(), Root());
  ASSERT_TRUE(env().PlantLink(Root(), Outside()));
  env().MakeFile(Place() + L"\\a.tmp", "junk");
  Repair({FileProblem(15, Place() + L"\\a.tmp")});
  EXPECT_EQ(FileText(Place() + L"\\a.tmp"), "junk");
  ASSERT_EQ(Outcome().not_repaired.size(), 1u);
  EXPECT_TRUE(Has(Outcome().not_repaired[0].why, L"link")) << ToUtf8(Outcome().not_repaired[0].why);
  ExpectOutsideUntouched("backup root");
  env().RemovePlantedLink(Root());
}

class ReportLinkTest : public LinkAttackTest {
 protected:
  ReportLinkTest() { Clear(); }
  ~ReportLinkTest() override { Clear(); }
  std::wstring Folder() { return env().shell().SpecialFolder(kCsidlCommonAppData) + L"\\Orvane"; }
  void Clear() {
    FileFacts facts;
    if (files().Inspect(Folder(), &facts) == kOk && (facts.attributes & kAttrReparsePoint))
      env().RemovePlantedLink(Folder());
    env().RemovePlantedLink(ReportName());  // a link to nothing at that name may not even be listed
    std::vector<std::wstring> names;
    files().Find(Folder() + L"\\*.*", [&](const FindEntry& e) {
      if (!e.IsFolder()) names.push_back(Folder() + L"\\" + e.name);
      return true;
    });
    for (const std::wstring& name : names) files().RemoveFile(name);
  }
  CErrorListEx OneProblem() {
    CErrorListEx list;
    CError e = FileProblem(15, L"C:\\x.tmp");
    list.Add(e);
    return list;
  }
  std::wstring ReportName() {
    return Folder() + L"\\" + ReportFileStem(L"3.0.5", clock.ToLocal(clock.SecondsSinceEpoch())) + L".html";
  }
};

TEST_F(ReportLinkTest, TheReportNeverWritesThroughALink) {
  // A link, and a link to nothing, at the very name the report takes.
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling link at the name" : "link at the name");
    env().MakeFolder(Folder());
    const std::wstring target = dangling ? Outside() + L"\\made.html" : Outside() + L"\\victim.txt";
    ASSERT_TRUE(env().PlantLink(ReportName(), target));
    const ScanReportResult result = WriteScanReport(ports, OneProblem(), L"3.0.5", L"r");
    ExpectOutsideUntouched("report name");
    // Another name is taken, or the link itself was replaced by the report (a link to
    // nothing is not even listed under Wine); never is anything written where it leads.
    if (result.ok) {
      FileFacts facts;
      ASSERT_EQ(files().Inspect(result.path, &facts), kOk);
      EXPECT_EQ(facts.attributes & kAttrReparsePoint, 0u);
      EXPECT_NE(FileText(result.path).find("<html"), std::string::npos);
    } else {
      EXPECT_FALSE(result.reason.empty());
    }
    Clear();
  }
  // The report folder itself is a link.
  ASSERT_TRUE(env().PlantLink(Folder(), Outside()));
  const ScanReportResult result = WriteScanReport(ports, OneProblem(), L"3.0.5", L"r");
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(Has(result.reason, L"link")) << ToUtf8(result.reason);
  ExpectOutsideUntouched("report folder");
}

// Under Wine every file belongs to the one Linux account, so who made a folder cannot show.
TEST_F(ReportLinkTest, AReportFolderMadeByTheUserIsNotUsed) {
  if (IsWin32Env()) GTEST_SKIP() << "Wine gives every file the same owner";
  auto& memory = static_cast<MemoryFiles&>(files());
  env().MakeFolder(Folder());
  memory.SetOwnedByUser(Folder());
  const ScanReportResult result = WriteScanReport(ports, OneProblem(), L"3.0.5", L"r");
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(Has(result.reason, L"administrator")) << ToUtf8(result.reason);
  EXPECT_FALSE(env().Exists(ReportName()));

  // One the program makes is its own, readable by Users.
  files().RemoveFolder(Folder());
  ASSERT_TRUE(WriteScanReport(ports, OneProblem(), L"3.0.5", L"r").ok);
  FolderAccess access;
  ASSERT_TRUE(memory.OwnFolderAccess(Folder(), &access));
  EXPECT_EQ(access, FolderAccess::kUsersMayRead);
}

}  // namespace orvane_test

namespace orvane_test {
using namespace orvane;

// The copies hold users' cookies, histories and registry data: the backup root the program
// makes is for administrators alone, and one that the user made first is not used. Under Wine
// every file has the same owner, so this runs natively only.
TEST_F(LinkAttackTest, TheBackupRootIsTheProgramsOwn) {
  if (IsWin32Env()) GTEST_SKIP() << "Wine gives every file the same owner";
  auto& memory = static_cast<MemoryFiles&>(files());
  env().MakeFile(Place() + L"\\a.tmp", "junk");
  Repair({FileProblem(15, Place() + L"\\a.tmp")});
  ASSERT_EQ(Outcome().repaired, 1);
  FolderAccess access;
  ASSERT_TRUE(memory.OwnFolderAccess(Root(), &access));
  EXPECT_EQ(access, FolderAccess::kAdministratorsOnly);

  DeleteFolderTree(files(), Root());
  env().MakeFolder(Root());
  memory.SetOwnedByUser(Root());
  env().MakeFile(Place() + L"\\b.tmp", "junk");
  Repair({FileProblem(15, Place() + L"\\b.tmp")});
  EXPECT_EQ(FileText(Place() + L"\\b.tmp"), "junk");
  ASSERT_EQ(Outcome().not_repaired.size(), 1u);
  EXPECT_TRUE(Has(Outcome().not_repaired[0].why, L"administrator")) << ToUtf8(Outcome().not_repaired[0].why);
}

}  // namespace orvane_test

namespace orvane_test {
using namespace orvane;

// Another program swaps the folder being repaired for a link and back, again and again, while
// the repair runs: whatever each removal meets, nothing where the link leads is touched.
TEST_F(LinkAttackTest, AFolderSwappedBackAndForthDuringTheRepairLeadsNowhere) {
  const std::wstring folder = Place() + L"\\cache";
  constexpr int kFiles = 300;
  std::vector<CError> problems;
  for (int i = 0; i < kFiles; ++i) {
    const std::wstring name = L"\\f" + Decimal(i) + L".tmp";
    env().MakeFile(folder + name, "junk");
    env().MakeFile(Outside() + L"\\sub" + name, "precious");
    problems.push_back(FileProblem(15, folder + name));
  }
  std::atomic<bool> done{false};
  std::atomic<int> swaps{0};
  std::thread swapper([&] {
    while (!done.load()) {
      if (files().MoveFileTo(folder, folder + L".real") != kOk) continue;
      env().PlantLink(folder, Outside() + L"\\sub");
      env().RemovePlantedLink(folder);
      while (files().MoveFileTo(folder + L".real", folder) != kOk && !done.load()) {}
      ++swaps;
    }
  });
  engine().ScanList().Clear();
  for (const CError& p : problems) engine().ScanList().Add(p);
  engine().Repair().Start(kFiles, observer);
  engine().Repair().Wait();
  done.store(true);
  swapper.join();
  files().MoveFileTo(folder + L".real", folder);  // where the last swap left it

  EXPECT_GT(swaps.load(), 0);
  for (int i = 0; i < kFiles; ++i)
    ASSERT_EQ(FileText(Outside() + L"\\sub\\f" + Decimal(i) + L".tmp"), "precious") << i;
  // No file is lost: each is still where it was or its copy is in the backup. (A file met
  // while its folder was away counts as already gone, though it comes back with the folder.)
  int kept = 0;
  for (int i = 0; i < kFiles; ++i) kept += env().Exists(folder + L"\\f" + Decimal(i) + L".tmp") ? 1 : 0;
  int copies = 0;
  for (const std::wstring& set : Outcome().sets)
    for (const std::wstring& record : Records(set)) {
      FileRecord file;
      if (ReadFileRecord(record + kRecordDelimiter, &file) && !file.copy.empty() && env().Exists(file.copy)) ++copies;
    }
  EXPECT_EQ(kept + copies, kFiles);
}

}  // namespace orvane_test
