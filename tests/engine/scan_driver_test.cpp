// The scan driver: section order and ordinals, the messages of each section, problems added
// through the context, stopping, and pacing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/engine.h"
#include "core/settings.h"
#include "repair/repair_log.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

namespace {

// One posted report reduced to its kind and two numbers and compared as a whole, so expected
// sequences can be written as tables.
struct Msg {
  Report what;
  std::int64_t first;
  std::int64_t second;
  bool operator==(const Msg& o) const { return what == o.what && first == o.first && second == o.second; }
};
// Lets gtest print a Msg, with its kind as a number, in failure output.
std::ostream& operator<<(std::ostream& os, const Msg& m) {
  return os << "(" << static_cast<int>(m.what) << "," << m.first << "," << m.second << ")";
}
const Report B = Report::SectionBegun, E = Report::SectionEnded, C = Report::ScanCompleted,
                    F = Report::ProblemFound;

// Sets flags for the listed sections only; the rest stay false from value-initialization.
SectionFlags Only(std::initializer_list<int> sections) {
  SectionFlags flags{};
  for (int s : sections) flags[s] = true;
  return flags;
}

}  // namespace

class ScanDriverTest : public EngineTest {
 protected:
  // Runs a scan to its end and returns the section, problem and completion messages.
  std::vector<Msg> Scan(const SectionFlags& flags, std::vector<std::wstring> browsers = {L"0", L"0", L"0"},
                        ScanCheckers checkers = ScanCheckers()) {
    // A fresh engine for each call, paced by the fixture's NoPacing.
    CPelluraEngine engine(ports, pacing, std::move(checkers));
    engine.SetBrowserSelection(browsers);
    // Start runs the scan while Wait blocks until it ends, so every report is posted before they
    // are read.
    engine.Scan().Start(flags, observer);
    engine.Scan().Wait();
    // The list and the total are copied out before the engine goes out of scope.
    found = engine.ScanList();
    total = engine.Counters().TotalFoundText();
    std::vector<Msg> out;
    // Progress reports are left out here and read by ProgressTexts. Reports pile up in observer
    // across calls, so callers clear it.
    for (const auto& m : observer.Reports())
      if (m.what != Report::ScanProgress) out.push_back(Msg{m.what, m.first, m.second});
    return out;
  }
  std::vector<std::wstring> ProgressTexts() {
    std::vector<std::wstring> out;
    for (const auto& m : observer.Reports())
      if (m.what == Report::ScanProgress) out.push_back(m.text);
    return out;
  }

  NoPacing pacing;
  CErrorListEx found;
  std::wstring total;
};

// For most sections the second number is the section's ordinal among the selected ones: sections 2
// and 5 give 0 and 1. The temporary folder, cookies, and typed URLs with Firefox or Chrome post
// their own section number instead. Begins and ends need not pair up, and cookies with no browser
// post only an end with zeros. As the case names show, the three browser strings are Internet
// Explorer, Firefox and Chrome, with "1" meaning selected.
TEST_F(ScanDriverTest, SectionMessagesFollowEachSectionsSteps) {
  const struct {
    const char* name;
    SectionFlags flags;
    std::vector<std::wstring> browsers;
    std::vector<Msg> expected;
  } cases[] = {
      {"nothing selected", Only({}), {L"1", L"1", L"1"}, {{C, 0, 0}}},
      {"temporary folder begins itself", Only({13}), {L"0", L"0", L"0"}, {{B, 13, 13}, {E, 13, 13}, {C, 0, 0}}},
      {"application paths: three begins, two ends", Only({1}), {L"0", L"0", L"0"},
       {{B, 1, 0}, {B, 1, 0}, {B, 1, 0}, {E, 1, 0}, {E, 1, 0}, {C, 0, 0}}},
      {"typed urls with Internet Explorer only", Only({20}), {L"1", L"0", L"0"},
       {{B, 20, 0}, {E, 20, 0}, {E, 20, 0}, {C, 0, 0}}},
      {"typed urls with Firefox and Chrome", Only({20}), {L"0", L"1", L"1"},
       {{B, 20, 20}, {B, 20, 20}, {E, 20, 20}, {C, 0, 0}}},
      {"ordinals count selected sections", Only({2, 5}), {L"0", L"0", L"0"},
       {{B, 2, 0}, {E, 2, 0}, {B, 5, 1}, {E, 5, 1}, {C, 0, 0}}},
      {"recycle bin takes the ordinal", Only({0, 16}), {L"0", L"0", L"0"},
       {{B, 0, 0}, {E, 0, 0}, {B, 16, 1}, {E, 16, 1}, {C, 0, 0}}},
      {"cookies once per selected browser", Only({17}), {L"1", L"0", L"1"},
       {{B, 17, 17}, {B, 17, 17}, {E, 17, 17}, {C, 0, 0}}},
      {"cookies with no browser", Only({17}), {L"0", L"0", L"0"}, {{E, 0, 0}, {C, 0, 0}}},
  };
  // Cleared for each case, since Scan reads every report the observer holds.
  for (const auto& c : cases) {
    observer.Clear();
    EXPECT_EQ(Scan(c.flags, c.browsers), c.expected) << c.name;
  }
}

TEST_F(ScanDriverTest, ProblemsAreCountedPostedAndCarryTheSectionsKeepFlag) {
  ScanCheckers checkers;
  // Each key-tree step adds one problem under the context's root, at the step's path.
  checkers.Install(StepKind::KeyTreeValueCheck, [](const StepCall& call) {
    CRegistryItem item;
    item.RootKey = call.context.RootKey;
    item.RootKeyName = call.context.RootKeyName;
    item.SubKey = call.step.path;
    item.ValueName = L"v";
    call.context.AddError(L"reason", L"title", item, L"C:\\gone.exe", 1);
  });
  // Sections 1 (keep) and 2 (no keep) both walk a key tree; 1 has one such step, 2 one.
  std::vector<Msg> messages = Scan(Only({1, 2}), {L"0", L"0", L"0"}, std::move(checkers));
  // One problem per section, in section order, with KeepEntry taken from the section: true for 1,
  // false for 2.
  ASSERT_EQ(found.Count(), 2u);
  EXPECT_EQ(found.At(0).Section, 1);
  EXPECT_TRUE(found.At(0).KeepEntry);
  EXPECT_EQ(found.At(0).Item.RootKeyName, L"HKEY_LOCAL_MACHINE");
  EXPECT_EQ(found.At(1).Section, 2);
  EXPECT_FALSE(found.At(1).KeepEntry);
  EXPECT_EQ(found.At(1).Item.RootKey, 0x80000001u);
  EXPECT_EQ(total, L"2");
  // Each ProblemFound carries the section and its ordinal: section 1 is first, section 2 second.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), Msg{F, 1, 0}), 1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), Msg{F, 2, 1}), 1);
}

TEST_F(ScanDriverTest, EntriesRepairedEarlierAreNotReportedAgain) {
  CRegistryItem repaired;
  repaired.RootKeyName = L"HKEY_LOCAL_MACHINE";
  repaired.RootKey = 0x80000002u;
  repaired.SubKey = L"Software\\Microsoft\\Windows\\Help";
  repaired.ValueName = L"old.hlp";
  // One exact location is saved as repaired earlier.
  SaveRepairedEntries(files(), {repaired});

  ScanCheckers checkers;
  checkers.Install(StepKind::ValuePathCheck, [](const StepCall& call) {
    // Adds the same three names under the same key on every call, whichever step is running.
    for (const wchar_t* name : {L"old.hlp", L"OLD.HLP", L"new.hlp"}) {
      CRegistryItem item;
      item.RootKey = 0x80000002u;
      item.SubKey = L"Software\\Microsoft\\Windows\\Help";
      item.ValueName = name;
      call.context.AddError(L"r", L"t", item, L"", 1);
    }
  });
  // Two steps add three names each, six in all. Both exact "old.hlp" matches are dropped, leaving
  // four, the first of them OLD.HLP.
  std::vector<Msg> messages = Scan(Only({3}), {L"0", L"0", L"0"}, std::move(checkers));
  // Only the exact location was repaired before; names compare case-sensitively. The help
  // section runs its check over two keys.
  ASSERT_EQ(found.Count(), 4u);
  EXPECT_EQ(found.At(0).Item.ValueName, L"OLD.HLP");
  EXPECT_EQ(std::count(messages.begin(), messages.end(), Msg{F, 3, 0}), 4);
}

// Registry steps are prefixed with the root's name, while the file section's path, %WinDir%, is
// posted as it is. Section 3 has two steps and section 14 one.
TEST_F(ScanDriverTest, ProgressTextsNameTheRootExceptForFileSections) {
  ScanCheckers checkers;
  auto report = [](const StepCall& call) { call.context.ReportProgress(call.step.path); };
  checkers.Install(StepKind::ValuePathCheck, report);
  checkers.Install(StepKind::LogFileScan, report);
  Scan(Only({3, 14}), {L"0", L"0", L"0"}, std::move(checkers));
  EXPECT_EQ(ProgressTexts(), (std::vector<std::wstring>{
                                 L"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\Help",
                                 L"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\HTML Help",
                                 L"%WinDir%"}));
}

// The date comes from the fixture's clock and is saved to the LastScanDate setting. Counters and
// list are cleared at the start, even when no section is selected.
TEST_F(ScanDriverTest, StartScanStampsTheDateAndStartsFromZero) {
  CPelluraEngine engine(ports, pacing, ScanCheckers());
  EXPECT_EQ(engine.LastScanDate(), L"Not scanned yet");
  engine.Counters()[4].Found = 3;
  engine.ScanList().Add(CError{});
  engine.Scan().Start(Only({}), observer);
  engine.Scan().Wait();
  EXPECT_EQ(engine.LastScanDate(), L"08-DEC-2026");
  EXPECT_EQ(GetSetting(reg(), L"LastScanDate"), L"08-DEC-2026");
  EXPECT_EQ(engine.Counters().TotalFoundText(), L"0");
  EXPECT_EQ(engine.ScanList().Count(), 0u);
  EXPECT_FALSE(engine.Scan().IsRunning());
}

TEST_F(ScanDriverTest, StopEndsTheScanWithoutCompletionAndKeepsWhatWasFound) {
  // Set only after the problem is added, so the main thread knows the problem is counted before it
  // stops the scan.
  std::atomic<bool> in_check{false};
  ScanCheckers checkers;
  checkers.Install(StepKind::KeyTreeValueCheck, [&](const StepCall& call) {
    call.context.AddError(L"r", L"t", CRegistryItem{}, L"", 1);
    in_check = true;
    while (call.context.IsRunning()) std::this_thread::yield();
  });
  CPelluraEngine engine(ports, pacing, std::move(checkers));
  engine.SetBrowserSelection({L"0", L"0", L"0"});
  engine.Scan().Start(Only({5, 8, 9}), observer);
  while (!in_check) std::this_thread::yield();
  EXPECT_TRUE(engine.Scan().IsRunning());
  // Stop returns with the scan no longer running, which also ends the checker's wait loop.
  engine.Scan().Stop();
  EXPECT_FALSE(engine.Scan().IsRunning());
  // Section 5's one problem stays counted, while sections 8 and 9 never start.
  EXPECT_EQ(engine.Counters()[5].Found.load(), 1);
  EXPECT_EQ(engine.Counters()[8].Found.load(), 0);
  for (const auto& m : observer.Reports()) {
    EXPECT_NE(m.what, Report::ScanCompleted);
    EXPECT_NE(m.first, 8) << "nothing of later sections is posted";
  }
}

TEST_F(ScanDriverTest, TheListCountMayBeReadWhileTheScanAdds) {
  ScanCheckers checkers;
  checkers.Install(StepKind::MruCheck, [](const StepCall& call) {
    for (int i = 0; i < 200; ++i) call.context.AddError(L"r", L"t", CRegistryItem{}, L"", 1);
  });
  CPelluraEngine engine(ports, pacing, std::move(checkers));
  engine.SetBrowserSelection({L"0", L"0", L"0"});
  engine.Scan().Start(Only({12}), observer);
  // Count is polled from this thread while the scan adds, so the largest count seen can never pass
  // the final one.
  std::size_t seen = 0;
  while (engine.Scan().IsRunning()) seen = std::max(seen, engine.ScanList().Count());
  engine.Scan().Wait();
  // Section 12 runs this checker 13 times, so 13 × 200 problems are listed and counted.
  EXPECT_EQ(engine.ScanList().Count(), 13u * 200u);
  EXPECT_LE(seen, engine.ScanList().Count());
  EXPECT_EQ(engine.Counters()[12].Found.load(), 13 * 200);
}

TEST_F(ScanDriverTest, StartingAgainStopsTheRunningScanFirst) {
  std::atomic<int> started{0};
  ScanCheckers checkers;
  checkers.Install(StepKind::SharedDllCheck, [&](const StepCall& call) {
    ++started;
    while (call.context.IsRunning()) std::this_thread::yield();
  });
  CPelluraEngine engine(ports, pacing, std::move(checkers));
  engine.SetBrowserSelection({L"0", L"0", L"0"});
  engine.Scan().Start(Only({6}), observer);
  while (started == 0) std::this_thread::yield();
  // Starting again while the first scan's checker waits stops the first scan, which ends its loop,
  // and then the empty scan runs to completion.
  engine.Scan().Start(Only({}), observer);
  engine.Scan().Wait();
  EXPECT_FALSE(engine.Scan().IsRunning());
  int completes = 0;
  for (const auto& m : observer.Reports()) completes += m.what == Report::ScanCompleted;
  // Only the second scan completes; the stopped one posts no completion.
  EXPECT_EQ(completes, 1);
}

TEST(ScanPacing, WindowPacingSleepsAsTheWindowsExpect) {
  TestClock clock;
  WindowPacing pacing(clock);
  // A section end sleeps 2000 ms, then a drawn 100 to 2000 ms.
  pacing.AtSectionEnd();
  // Seed: low 32 bits of the time, plus years since 1900, month index, day, plus 1901.
  std::uint32_t seed = static_cast<std::uint32_t>(clock.seconds) + (2026 - 1900) + 11 + 8 + 1901;
  // One step of a linear congruential generator, with bits 16 to 30 taken as the draw.
  std::uint32_t state = seed * 214013u + 2531011u;
  std::uint32_t draw = (state >> 16) & 0x7FFF;
  std::vector<std::uint32_t> sleeps = clock.Sleeps();
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_EQ(sleeps[0], 2000u);
  EXPECT_EQ(sleeps[1], (draw % 20 + 1) * 100);

  TestClock progress_clock;
  WindowPacing progress(progress_clock);
  // 200 progress reports give exactly two sleeps of 400 ms.
  for (int i = 0; i < 200; ++i) progress.AtProgressReport();
  EXPECT_EQ(progress_clock.Sleeps(), (std::vector<std::uint32_t>{400, 400}));
}

}  // namespace orvane_test

namespace orvane_test {
using namespace orvane;

// A registry problem's missing file may lie in any folder: neither the scan nor letting its
// list go removes that folder, even when it is empty.
TEST_F(ScanDriverTest, AScanAndClearingItsListLeaveEmptyFoldersAlone) {
  const std::wstring folder = env().Scratch() + L"\\Uninstalled App";
  // An empty folder, standing as the home of the file a registry problem points to.
  env().MakeFolder(folder);
  ScanCheckers checkers;
  checkers.Install(StepKind::ValuePathCheck, [folder](const StepCall& call) {
    call.context.AddError(L"r", L"t", CRegistryItem{}, folder + L"\\app.exe", 1);
  });
  CPelluraEngine engine(ports, pacing, std::move(checkers));
  engine.SetBrowserSelection({L"0", L"0", L"0"});
  engine.Scan().Start(Only({4}), observer);
  engine.Scan().Wait();
  // Section 4 runs the checker twice, so two problems refer to the folder.
  EXPECT_EQ(engine.ScanList().Count(), 2u);
  EXPECT_TRUE(env().Exists(folder)) << "scanning changes nothing on disk";
  // Clearing the list leaves the disk alone as well.
  engine.ScanList().Clear();
  EXPECT_TRUE(env().Exists(folder));
}

}  // namespace orvane_test
