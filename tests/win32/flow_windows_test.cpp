// The scan and repair flow through its windows, in this process under Wine: the progress
// window over a real scan of planted registry problems, the results and section windows,
// the repair with its summary, and what the main window allows while they are open.
#include <windows.h>

#include <commctrl.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/utf16.h"
#include "core/settings.h"
#include "engine/ignored_problems.h"
#include "repair/ignored_problems_file.h"
#include "repair/repair_log.h"
#include "ui/logic/worker_messages.h"
#include "scan/error_line.h"
#include "scan/scan_pacing.h"
#include "platform/win32/scoped_win.h"
#include "support/accessible_probe.h"
#include "support/fixtures.h"
#include "support/test_env.h"
#include "support/window_driver.h"
#include "ui/logic/main_window_layout.h"
#include "ui/console/console_app.h"
#include "ui/logic/repair_summary.h"
#include "ui/windows/main_window.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Holds the scan at its first section end until released, so that the progress window can
// be looked at while a scan is under way.
class GatePacing : public ScanPacing {
 public:
  GatePacing() : gate_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~GatePacing() override { CloseHandle(gate_); }
  void AtSectionEnd() override {
    held_ = true;
    WaitForSingleObject(gate_, 60000);
  }
  void AtProgressReport() override {}
  void Release() { SetEvent(gate_); }
  bool Held() const { return held_; }

 private:
  HANDLE gate_;
  std::atomic<bool> held_{false};
};

// A pause after every problem, long enough to press Abort in the middle of a run.
class SlowRepair : public RepairPacing {
 public:
  explicit SlowRepair(int ms) : ms_(ms) {}
  void AfterProblem() override { Sleep(ms_); }
  void AtEnd() override {}

 private:
  int ms_;
};

bool Planted(const CError& problem) {
  std::wstring line = ToLine(problem);
  std::transform(line.begin(), line.end(), line.begin(), [](wchar_t c) { return std::towlower(c); });
  return line.find(L"orvane") != std::wstring::npos;
}

BSTR Text(const std::wstring& text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

int BarPosition(HWND bar) { return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)); }
int BarUpper(HWND bar) { return static_cast<int>(SendMessageW(bar, PBM_GETRANGE, FALSE, 0)); }

class FlowWindowsTest : public ::testing::Test {
 protected:
  FlowWindowsTest() : seeder(TestEnv::Get().registry()) {
    TestEnv::Get().Reset();
    seeder.Apply("registry_sections.reg");
  }
  ~FlowWindowsTest() override {
    window.reset();
    seeder.Undo();
    TestEnv::Get().Reset();
  }

  CScanDialog& Open(ScanPacing* scan_pacing = nullptr) {
    MainWindowOptions options;
    options.pacing = scan_pacing ? scan_pacing : &no_pacing;
    options.repair_pacing = &repair_pacing;
    options.prompts = &prompts;
    options.connected = [] { return false; };
    window = std::make_unique<CScanDialog>(options);
    EXPECT_TRUE(window->Create());
    Pump(window->hwnd(), 200);
    return *window;
  }
  HWND MainItem(int id) { return GetDlgItem(window->hwnd(), id); }
  std::wstring Setting(const wchar_t* name) { return GetSetting(TestEnv::Get().registry(), name); }
  // Scans the 13 registry sections and waits for the results window.
  void ScanToResults() {
    Click(MainItem(main_ids::kScan));
    ASSERT_TRUE(window->ScanProgress().IsOpen());
    ASSERT_TRUE(PumpUntil(window->hwnd(), [this] { return window->Results().IsOpen(); }));
  }
  // Only the planted problems stay chosen, so that a repair changes nothing else of the
  // machine's registry.
  void ChooseOnlyPlanted() {
    ResultsList& list = window->Results().List().Results();
    for (std::size_t r = 0; r < list.RowCount(); ++r)
      for (std::size_t k = 0; k < list.Row(r).count; ++k)
        list.SetSelected(r, k, Planted(window->engine().ScanList().At(list.ListIndex(r, k))));
  }
  // Press on a row's check square or details icon, in list pixels.
  void PressRow(std::size_t row, int x, int y_in_row) {
    CScanResultContainer& list = window->Results().List();
    const int dpi = ScreenDpi();
    Click(list.hwnd(), Scaled(x, dpi),
          static_cast<int>(row) * list.RowHeight() - list.ScrollPosition() + Scaled(y_in_row, dpi));
  }
  std::size_t RowOfSection(int section) {
    const ResultsList& list = window->Results().List().Results();
    for (std::size_t r = 0; r < list.RowCount(); ++r)
      if (list.Row(r).section == section) return r;
    return list.RowCount();
  }
  // How many problems of a row will be repaired, counted one by one.
  std::size_t ChosenOf(std::size_t row) {
    const ResultsList& list = window->Results().List().Results();
    std::size_t n = 0;
    for (std::size_t k = 0; k < list.Row(row).count; ++k) n += list.IsSelected(row, k) ? 1 : 0;
    return n;
  }
  bool WaitUntilClosed(CFlowDialog& w) { return PumpUntil(window->hwnd(), [&w] { return !w.IsOpen(); }); }

  RegistrySeeder seeder;
  NoPacing no_pacing;
  NoRepairPacing repair_pacing_none;
  SlowRepair repair_pacing{0};
  RecordingPrompts prompts;
  std::unique_ptr<CScanDialog> window;
};

}  // namespace

TEST_F(FlowWindowsTest, TheProgressWindowShowsTheScanSectionBySection) {
  GatePacing gate;
  CScanDialog& w = Open(&gate);
  // Only two sections chosen: every registry row is still listed, the others keep "(0)".
  for (int i = 0; i < kRegistrySectionCount; ++i)
    if (i != 1 && i != 3) Click(MainItem(SectionCheckBoxId(i)));
  Click(MainItem(main_ids::kScan));
  CScanProgressDialog& progress = w.ScanProgress();
  ASSERT_TRUE(progress.IsOpen());
  EXPECT_EQ(TextOf(progress.hwnd()), L"Scan in Progress");
  EXPECT_FALSE(IsWindowEnabled(w.hwnd())) << "the main window waits under the progress window";
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return gate.Held(); }));
  Pump(w.hwnd(), 200);
  auto item = [&](int id) { return GetDlgItem(progress.hwnd(), id); };
  for (int s = 0; s < kSectionCount; ++s) {
    SCOPED_TRACE(s);
    const bool registry = s < kRegistrySectionCount;
    EXPECT_EQ(IsWindowVisible(item(progress_ids::kFirstName + s)) != FALSE, registry);
    EXPECT_EQ(IsWindowEnabled(item(progress_ids::kFirstCounter + s)) != FALSE, registry);
    if (registry && s != 1) { EXPECT_EQ(TextOf(item(progress_ids::kFirstCounter + s)), L"(0)"); }
  }
  EXPECT_EQ(TextOf(item(progress_ids::kFirstName + 12)), L"MRU");
  const int paths = w.engine().Counters()[1].Found.load();
  EXPECT_GE(paths, 1) << "the planted application path";
  EXPECT_EQ(TextOf(item(progress_ids::kFirstCounter + 1)), L"(" + std::to_wstring(paths) + L")")
      << "all the section's problems, over its key families";
  // Held just before the first chosen section's end is told: the wheel turns beside it.
  auto wheel_beside = [&](int section) {
    RECT spin, name;
    GetWindowRect(item(progress_ids::kSpinner), &spin);
    GetWindowRect(item(progress_ids::kFirstName + section), &name);
    return IsWindowVisible(item(progress_ids::kSpinner)) && spin.top == name.top && spin.right <= name.left;
  };
  EXPECT_TRUE(wheel_beside(1));
  // The bar moves by the chosen sections: the first of two has begun.
  EXPECT_GT(BarPosition(item(progress_ids::kBar)), 0);
  EXPECT_LT(BarPosition(item(progress_ids::kBar)), BarUpper(item(progress_ids::kBar)) / 2);

  // The messages' own rules, checked with messages of our own while the scan is held.
  struct Step {
    UINT msg;
    int section;
    int counter_of;
    const wchar_t* counter;
  };
  const Step steps[] = {
      {WM_SCAN_SECTION_BEGIN, 5, 5, L"(0)"},
      {WM_SCAN_ERROR_FOUND, 5, 5, L"(1)"},
      {WM_SCAN_ERROR_FOUND, 5, 5, L"(2)"},
      // A section's label counts all its problems, across the begins of its key families.
      {WM_SCAN_SECTION_BEGIN, 5, 5, L"(2)"},
      {WM_SCAN_ERROR_FOUND, 5, 5, L"(3)"},
      {WM_SCAN_SECTION_BEGIN, 5, 5, L"(3)"},
      {WM_SCAN_SECTION_END, 5, 5, L"(3)"},
      // A section of another kind has no row to count in.
      {WM_SCAN_ERROR_FOUND, 15, 5, L"(3)"},
  };
  for (const Step& step : steps) {
    progress.OnScanMessage(step.msg, static_cast<WPARAM>(step.section), 0);
    EXPECT_EQ(TextOf(item(progress_ids::kFirstCounter + step.counter_of)), step.counter);
    if (step.msg == WM_SCAN_SECTION_BEGIN) { EXPECT_TRUE(wheel_beside(step.section)); }
    if (step.msg == WM_SCAN_SECTION_END) { EXPECT_FALSE(IsWindowVisible(item(progress_ids::kSpinner))); }
  }

  // Past the last chosen section the bar is full.
  progress.OnScanMessage(WM_SCAN_SECTION_END, 12, 0);
  EXPECT_EQ(BarPosition(item(progress_ids::kBar)), BarUpper(item(progress_ids::kBar)));

  struct TextCase {
    std::wstring sent, shown;
  };
  const std::wstring seventy(70, L'a');
  const TextCase texts[] = {
      {seventy, seventy},
      {seventy + L"b", seventy + L".."},
      // A pair of surrogates across the cut is left out whole rather than split.
      {std::wstring(69, L'a') + L"\xD83D\xDE00" + L"tail", std::wstring(69, L'a') + L".."},
      {L"C:\\R&D\\file.dll", L"C:\\R&D\\file.dll"},
  };
  for (const TextCase& t : texts) {
    progress.OnScanMessage(WM_SCAN_PROGRESS_TEXT, reinterpret_cast<WPARAM>(Text(t.sent)), 0);
    EXPECT_EQ(TextOf(item(progress_ids::kItem)), t.shown);
  }
  progress.OnScanMessage(WM_SCAN_CLEAR_TEXT, 0, 0);
  EXPECT_EQ(TextOf(item(progress_ids::kStatus)), L"");

  gate.Release();
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return w.Results().IsOpen(); }));
  EXPECT_FALSE(progress.IsOpen());
  EXPECT_EQ(prompts.shown, std::vector<std::wstring>{L"The scan completed successfully."});
}

TEST_F(FlowWindowsTest, StoppingAScanWaitsForItAndShowsWhatItFound) {
  struct Case {
    const char* how;
    bool by_button;
  };
  for (const Case c : {Case{"the Stop button", true}, Case{"the close box", false}}) {
    SCOPED_TRACE(c.how);
    GatePacing gate;
    CScanDialog& w = Open(&gate);
    Click(MainItem(main_ids::kScan));
    ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return gate.Held(); }));
    Pump(w.hwnd(), 100);
    const std::int64_t found = w.engine().Counters().TotalFound();
    // The scan is let go while the window waits for it: it sees the stop at its next step.
    std::thread release([&gate] {
      Sleep(200);
      gate.Release();
    });
    if (c.by_button)
      Click(GetDlgItem(w.ScanProgress().hwnd(), progress_ids::kStop));
    else
      SendMessageW(w.ScanProgress().hwnd(), WM_CLOSE, 0, 0);
    release.join();
    EXPECT_FALSE(w.engine().Scan().IsRunning()) << "the window waited for the scan thread";
    EXPECT_FALSE(w.ScanProgress().IsOpen());
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back(), L"The scanning process has been interrupted by the user.");
    EXPECT_GE(w.engine().Counters().TotalFound(), found);
    EXPECT_EQ(w.Results().IsOpen(), w.engine().Counters().TotalFound() > 0);
    // The flow's later messages find no window and are dropped.
    Pump(w.hwnd(), 300);
    if (w.Results().IsOpen()) SendMessageW(w.Results().hwnd(), WM_CLOSE, 0, 0);
    PumpUntil(w.hwnd(), [&] { return !w.Results().IsOpen(); });
    window.reset();
    prompts.shown.clear();
  }
}

TEST_F(FlowWindowsTest, TheResultsListTheSectionsAndEveryWayOutKeepsTheProblems) {
  CScanDialog& w = Open();
  ScanToResults();
  CScanResultsDialog& results = w.Results();
  const std::int64_t found = w.engine().Counters().TotalFound();
  ASSERT_GT(found, 0);
  EXPECT_EQ(TextOf(results.hwnd()), L"Repair Problems");
  EXPECT_EQ(TextOf(GetDlgItem(results.hwnd(), results_ids::kHeading)),
            L"Attention!   " + std::to_wstring(found) + L" errors were found");
  EXPECT_EQ(TextOf(GetDlgItem(results.hwnd(), results_ids::kCount)), std::to_wstring(found));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(results.hwnd(), results_ids::kReport)));
  const ResultsList& rows = results.List().Results();
  std::int64_t listed = 0;
  for (std::size_t r = 0; r < rows.RowCount(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(results.List().Found(r), w.engine().Counters()[rows.Row(r).section].Found.load());
    EXPECT_EQ(static_cast<std::int32_t>(rows.Row(r).count), results.List().Found(r));
    if (r > 0) { EXPECT_LT(rows.Row(r - 1).section, rows.Row(r).section) << "sections in scan order"; }
    listed += static_cast<std::int64_t>(rows.Row(r).count);
  }
  EXPECT_EQ(listed, found);

  // Each way out, the list coming back through Last Results each time.
  struct Way {
    const char* name;
    std::function<void(HWND)> leave;
  };
  const Way ways[] = {
      {"close box", [](HWND h) { SendMessageW(h, WM_CLOSE, 0, 0); }},
      {"Escape",
       [](HWND h) {
         SetFocus(GetDlgItem(h, results_ids::kList));
         Key(h, VK_ESCAPE);
       }},
      {"Alt+F4", [](HWND h) { SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(results.IsOpen());
    // Unchecking a section changes nothing here: closing keeps every problem.
    PressRow(0, 10, 15);
    way.leave(results.hwnd());
    // The problems are kept on a worker: the window stays, its buttons off, until it is done.
    EXPECT_TRUE(results.Busy());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(results.hwnd(), results_ids::kRepair)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(results.hwnd(), results_ids::kReport)));
    way.leave(results.hwnd());  // a second request while it works changes nothing
    ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return !results.IsOpen(); }, 10000));
    EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
    EXPECT_EQ(Setting(kSettingIgnoredErrorsCount), std::to_wstring(found));
    EXPECT_EQ(TextOf(MainItem(main_ids::kProblemCount)), std::to_wstring(found) + L" errors");
    EXPECT_EQ(w.engine().ScanList().Count(), 0u);
    Click(MainItem(main_ids::kLastResults));
    EXPECT_EQ(w.engine().Counters().TotalFound(), found);
  }
  EXPECT_TRUE(results.IsOpen()) << "Last Results shows the kept problems";
  EXPECT_EQ(results.Shown(), found);
}

TEST_F(FlowWindowsTest, TheSectionWindowChoosesProblemsOneByOne) {
  CScanDialog& w = Open();
  ScanToResults();
  CScanResultsDialog& results = w.Results();
  // The section with the most problems.
  const ResultsList& rows = results.List().Results();
  std::size_t row = 0;
  for (std::size_t r = 0; r < rows.RowCount(); ++r)
    if (rows.Row(r).count > rows.Row(row).count) row = r;
  const int items = static_cast<int>(rows.Row(row).count);
  const int section_of_row = rows.Row(row).section;
  ASSERT_GE(items, 2);
  auto chosen = [&] { return static_cast<int>(ChosenOf(row)); };

  // Unchecking the row unchecks its items; the section window shows them so.
  PressRow(row, 10, 15);
  EXPECT_FALSE(rows.Row(row).checked());
  EXPECT_EQ(chosen(), 0);
  PressRow(row, 10, 15);
  EXPECT_TRUE(rows.Row(row).checked());
  EXPECT_EQ(chosen(), items);

  struct Case {
    const char* name;
    std::function<void(CSectionResultDialog&)> leave;
    bool keeps;
  };
  const Case cases[] = {
      {"Save", [](CSectionResultDialog& s) { Click(GetDlgItem(s.hwnd(), section_ids::kSave)); }, true},
      {"Cancel", [](CSectionResultDialog& s) { Click(GetDlgItem(s.hwnd(), section_ids::kCancel)); }, false},
      {"close box", [](CSectionResultDialog& s) { SendMessageW(s.hwnd(), WM_CLOSE, 0, 0); }, true},
      // Escape leaves as Cancel does: the changes are dropped.
      {"Escape",
       [](CSectionResultDialog& s) {
         SetFocus(s.List().hwnd());
         Key(s.hwnd(), VK_ESCAPE);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = chosen();
    PressRow(row, 205, 15);
    CSectionResultDialog& section = results.SectionWindow();
    ASSERT_TRUE(section.IsOpen());
    EXPECT_EQ(TextOf(section.hwnd()), L"Scanning results by section");
    EXPECT_EQ(TextOf(GetDlgItem(section.hwnd(), section_ids::kTitle)), SectionReportName(section_of_row));
    EXPECT_EQ(TextOf(GetDlgItem(section.hwnd(), section_ids::kCount)),
              std::to_wstring(items) + L" Problem(s) were found in this section.");
    EXPECT_EQ(TextOf(GetDlgItem(section.hwnd(), section_ids::kHint)),
              L"Manually select / deselect errors for custom Registry repair.");
    EXPECT_FALSE(IsWindowEnabled(results.hwnd()));
    CSectionResultsContainer& list = section.List();
    EXPECT_EQ(list.RowCount(), items);
    // The first item toggled, and the second; a press below the last item does nothing.
    Click(list.hwnd(), 30, 10);
    Click(list.hwnd(), 30, list.RowHeight() + 10);
    EXPECT_EQ(list.Current(), 1);
    Click(list.hwnd(), 30, list.RowHeight() * items + 5);
    EXPECT_EQ(list.Current(), 1);
    const int changed = chosen();
    EXPECT_EQ(changed, before == items ? before - 2 : before + 2);
    c.leave(section);
    EXPECT_FALSE(section.IsOpen());
    EXPECT_TRUE(IsWindowEnabled(results.hwnd()));
    EXPECT_EQ(chosen(), c.keeps ? changed : before);
    EXPECT_TRUE(rows.Row(row).checked()) << "the row's square keeps its state";
  }
}

TEST_F(FlowWindowsTest, RepairKeepsTheUncheckedSectionAndSumsItUp) {
  CScanDialog& w = Open();
  ScanToResults();
  ChooseOnlyPlanted();
  CScanResultsDialog& results = w.Results();
  // The application-path row unchecked as a user does: its planted problem is kept.
  const std::size_t kept_row = RowOfSection(1);
  const ResultsList& rows = results.List().Results();
  ASSERT_LT(kept_row, rows.RowCount());
  PressRow(kept_row, 10, 15);
  std::int64_t chosen = 0;
  std::vector<std::wstring> chosen_lines;
  for (std::size_t r = 0; r < rows.RowCount(); ++r) {
    for (std::size_t k = 0; k < rows.Row(r).count; ++k) {
      if (!rows.IsSelected(r, k)) continue;
      ++chosen;
      chosen_lines.push_back(ToLine(w.engine().ScanList().At(rows.ListIndex(r, k))));
    }
  }
  const std::int64_t found = w.engine().Counters().TotalFound();
  ASSERT_GT(chosen, 0);

  Click(GetDlgItem(results.hwnd(), results_ids::kRepair));
  EXPECT_TRUE(results.RepairDone());
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return w.Summary().IsOpen(); }));
  EXPECT_FALSE(w.RepairProgress().IsOpen());
  ASSERT_FALSE(prompts.shown.empty());
  const int kept_back = static_cast<int>(w.engine().Repair().Outcome().not_repaired.size());
  // The unchecked ones (kept by the repair thread before its first problem) and any it could not repair.
  EXPECT_EQ(Setting(kSettingIgnoredErrorsCount), std::to_wstring(found - chosen + kept_back));
  if (kept_back == 0)
    EXPECT_EQ(prompts.shown.back(), L"All the issues have been repaired successfully. Click OK to proceed.");
  else
    EXPECT_NE(prompts.shown.back().find(L"could not be repaired"), std::wstring::npos) << "no claim of success";

  CResultStatus& summary = w.Summary();
  EXPECT_EQ(TextOf(summary.hwnd()), L"Repair results summary");
  // The rows as drawn, and as a screen reader hears them: only the scan's, in section order.
  SectionCounters& counters = w.engine().Counters();
  HWND table = GetDlgItem(summary.hwnd(), summary_ids::kTable);
  ASSERT_TRUE(IsWindowVisible(table));
  const std::vector<SummaryTableRow>& table_rows = summary.Table().rows();
  ASSERT_EQ(table_rows.size(), static_cast<std::size_t>(kRegistrySectionCount)) << "only the scan's rows are listed";
  EXPECT_EQ(ProbeAccessible(table).children, kRegistrySectionCount);
  for (int s = 0; s < kRegistrySectionCount; ++s) {
    SCOPED_TRACE(s);
    const std::vector<SummaryTableCell>& cells = table_rows[static_cast<std::size_t>(s)].cells;
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].text, SectionReportName(s));
    EXPECT_EQ(cells[1].text, counters.FoundText(s));
    EXPECT_EQ(cells[2].text, counters.RepairedText(s));
    EXPECT_EQ(cells[3].text, counters.IgnoredText(s));
    EXPECT_EQ(ProbeAccessible(table, s + 1).name, SectionReportName(s) + L": Errors " + counters.FoundText(s) +
                                                      L", Cleaned " + counters.RepairedText(s) + L", Ignored " +
                                                      counters.IgnoredText(s));
  }
  EXPECT_EQ(counters[1].Repaired.load(), 0) << "the unchecked section";
  EXPECT_EQ(counters[1].Ignored.load(), counters[1].Found.load());
  EXPECT_EQ(TextOf(GetDlgItem(summary.hwnd(), summary_ids::kTotalRepaired)), counters.TotalRepairedText());
  EXPECT_EQ(std::stoll(TextOf(GetDlgItem(summary.hwnd(), summary_ids::kTotalRepaired))), chosen - kept_back);
  EXPECT_EQ(GetDlgItem(summary.hwnd(), summary_ids::kNote) != nullptr, kept_back > 0);

  Click(GetDlgItem(summary.hwnd(), summary_ids::kClose));
  EXPECT_FALSE(summary.IsOpen());
  EXPECT_FALSE(results.IsOpen()) << "the results close after the summary";
  EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
  const std::wstring count = std::to_wstring(found - chosen + kept_back);
  EXPECT_EQ(Setting(kSettingIgnoredErrorsCount), count) << "closing after a repair rewrites nothing";
  EXPECT_EQ(TextOf(MainItem(main_ids::kProblemCount)), count + L" errors");

  // Last Results brings back exactly the ignored problems, the unchecked section among them.
  Click(MainItem(main_ids::kLastResults));
  ASSERT_TRUE(results.IsOpen());
  EXPECT_EQ(std::to_wstring(results.Shown()), count);
  EXPECT_LT(RowOfSection(1), results.List().Results().RowCount());
  // A second scan finds none of the problems the repair says it repaired.
  std::vector<std::wstring> kept_lines;
  for (const NotRepaired& n : w.engine().Repair().Outcome().not_repaired) kept_lines.push_back(n.line);
  SendMessageW(results.hwnd(), WM_CLOSE, 0, 0);
  PumpUntil(w.hwnd(), [&] { return !results.IsOpen(); });
  ScanToResults();
  std::vector<std::wstring> now;
  for (std::size_t i = 0; i < w.engine().ScanList().Count(); ++i) now.push_back(ToLine(w.engine().ScanList().At(i)));
  for (const std::wstring& line : chosen_lines) {
    if (std::find(kept_lines.begin(), kept_lines.end(), line) != kept_lines.end()) continue;
    EXPECT_EQ(std::find(now.begin(), now.end(), line), now.end()) << "still there after its repair: " << line.c_str();
  }
}

// The application paths are only recorded by a repair (the repair log), never deleted: a
// problem the summary counts as cleaned must stay out of every later scan, from the windows as
// from the console, also after a repair from Last Results at the next start of the program.
TEST_F(FlowWindowsTest, CleanedApplicationPathsStayOutOfLaterScansInTheWindowsAndTheConsole) {
  auto lower = [](std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
  };
  // Chooses the problems whose line holds `part`, and only them.
  auto choose = [&](const std::wstring& part) {
    ResultsList& list = window->Results().List().Results();
    for (std::size_t r = 0; r < list.RowCount(); ++r)
      for (std::size_t k = 0; k < list.Row(r).count; ++k)
        list.SetSelected(r, k, lower(ToLine(window->engine().ScanList().At(list.ListIndex(r, k)))).find(part) !=
                                   std::wstring::npos);
  };
  auto repair = [&] {
    Click(GetDlgItem(window->Results().hwnd(), results_ids::kRepair));
    ASSERT_TRUE(PumpUntil(window->hwnd(), [&] { return window->Summary().IsOpen(); }));
    Click(GetDlgItem(window->Summary().hwnd(), summary_ids::kClose));
    ASSERT_FALSE(window->Results().IsOpen());
  };
  // First run of the program: the application path is cleaned, the other two are kept.
  Open();
  for (int s = 0; s < kRegistrySectionCount; ++s)
    if (s != 1) Click(MainItem(SectionCheckBoxId(s)));
  ScanToResults();
  choose(L"orvanegone\\apppath.exe");
  repair();
  EXPECT_EQ(window->engine().Counters()[1].Repaired.load(), 1) << "the summary counts it cleaned";
  window.reset();

  // Next run: the kept two are cleaned from Last Results.
  CScanDialog& w = Open();
  Click(MainItem(main_ids::kLastResults));
  ASSERT_TRUE(w.Results().IsOpen());
  choose(L"orvanegone");
  repair();
  EXPECT_EQ(w.engine().Counters()[1].Repaired.load(), 2);

  // The console's scan, over the same machine.
  std::string out, err;
  ConsoleOutput output{[&](const std::string& t) { out += t; }, [&](const std::string& t) { err += t; }};
  RunConsole({L"scan", L"--sections", L"1", L"--json"}, w.engine().ports(), output);
  std::string out_lower = out;
  std::transform(out_lower.begin(), out_lower.end(), out_lower.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  EXPECT_EQ(out_lower.find("orvanegone"), std::string::npos) << out;

  // The windows' scan (with nothing left to find, no results window opens).
  for (int s = 0; s < kRegistrySectionCount; ++s)
    if ((SendMessageW(MainItem(SectionCheckBoxId(s)), BM_GETCHECK, 0, 0) == BST_CHECKED) != (s == 1))
      Click(MainItem(SectionCheckBoxId(s)));
  Click(MainItem(main_ids::kScan));
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return !w.ScanProgress().IsOpen() && !w.engine().Scan().IsRunning(); }));
  for (std::size_t i = 0; i < w.engine().ScanList().Count(); ++i)
    EXPECT_FALSE(Planted(w.engine().ScanList().At(i))) << ToLine(w.engine().ScanList().At(i)).c_str();
  if (w.Results().IsOpen()) SendMessageW(w.Results().hwnd(), WM_CLOSE, 0, 0);
  PumpUntil(w.hwnd(), [&] { return !w.Results().IsOpen(); });
  if (w.NoErrors().IsOpen()) w.NoErrors().EndWith(IDCANCEL);
}

TEST_F(FlowWindowsTest, AbortStopsTheRepairAndTheTrayCannotCutIn) {
  repair_pacing = SlowRepair(400);
  CScanDialog& w = Open();
  ScanToResults();
  ChooseOnlyPlanted();
  CScanResultsDialog& results = w.Results();
  Click(GetDlgItem(results.hwnd(), results_ids::kRepair));
  CRepairErrorsDialog& repair = w.RepairProgress();
  ASSERT_TRUE(repair.IsOpen());
  EXPECT_EQ(TextOf(repair.hwnd()), L"Repairing Errors");
  HWND bar = GetDlgItem(repair.hwnd(), repair_ids::kBar);
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return BarPosition(bar) >= 1; }));
  EXPECT_EQ(BarUpper(bar), static_cast<int>(w.engine().ScanList().Count()));
  EXPECT_NE(TextOf(GetDlgItem(repair.hwnd(), repair_ids::kItem)), L"");

  // From the tray while the repair runs: no scan starts, the repair's window comes forward;
  // Exit is refused.
  const int scans = w.ScansStarted();
  const std::size_t prompts_before = prompts.shown.size();
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayScan, 0);
  EXPECT_EQ(w.ScansStarted(), scans);
  EXPECT_EQ(prompts.shown.size(), prompts_before) << "only the window is shown";
  EXPECT_TRUE(w.engine().Repair().IsRunning());
  EXPECT_TRUE(repair.IsOpen());
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayExit, 0);
  EXPECT_FALSE(w.Ended());
  ASSERT_EQ(prompts.shown.size(), prompts_before + 1);
  EXPECT_EQ(prompts.shown.back(), L"Please wait for the repair to complete.");
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayOpen, 0);
  EXPECT_TRUE(repair.IsOpen());

  // Abort only asks: the interface never waits on the thread. The window stays, its button
  // off, until the run reports its end after the problem under way.
  Click(GetDlgItem(repair.hwnd(), repair_ids::kAbort));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(repair.hwnd(), repair_ids::kAbort)));
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return !repair.IsOpen(); }, 5000));
  EXPECT_FALSE(w.engine().Repair().IsRunning());
  EXPECT_EQ(prompts.shown.size(), prompts_before + 1) << "no message after Abort";
  ASSERT_TRUE(w.Summary().IsOpen());
  const std::int32_t handled = w.engine().Repair().Outcome().handled;
  EXPECT_GE(handled, 1);
  EXPECT_LT(handled, static_cast<std::int32_t>(w.engine().ScanList().Count()));
  EXPECT_EQ(TextOf(GetDlgItem(w.Summary().hwnd(), summary_ids::kTotalRepaired)),
            w.engine().Counters().TotalRepairedText());
  // It says the repair was stopped; the chosen problems it never reached are kept.
  const RepairOutcome& outcome = w.engine().Repair().Outcome();
  EXPECT_TRUE(outcome.stopped);
  EXPECT_GT(outcome.unreached, 0);
  EXPECT_EQ(TextOf(GetDlgItem(w.Summary().hwnd(), summary_ids::kNote)), RepairSummaryNote(outcome));
  EXPECT_EQ(TextOf(GetDlgItem(w.Summary().hwnd(), summary_ids::kNote)).rfind(L"Repair stopped: ", 0), 0u);
  EXPECT_EQ(IgnoredErrorsCount(TestEnv::Get().registry()),
            static_cast<std::int32_t>(w.engine().Counters().TotalFound()) - outcome.repaired);
  // The completion the run posted after the stop finds no window.
  Pump(w.hwnd(), 300);
  EXPECT_EQ(prompts.shown.size(), prompts_before + 1);
  Click(GetDlgItem(w.Summary().hwnd(), summary_ids::kClose));
  EXPECT_FALSE(results.IsOpen());
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayExit, 0);
  EXPECT_TRUE(w.Ended());
}

TEST_F(FlowWindowsTest, TheListsWalkWithTheKeyboardAndTellScreenReaders) {
  ScopedCom com;
  seeder.Undo();
  CScanDialog& w = Open();
  CErrorListEx& list = w.engine().ScanList();
  SectionCounters& counters = w.engine().Counters();
  counters.Reset();
  // Three sections; the middle one long enough to page through, its first path longer than a
  // row can show.
  const std::wstring long_path = L"C:\\Users\\Public\\Documents\\" + std::wstring(60, L'd') + L"\\" +
                                 std::wstring(70, L'e') + L"\\R&D report.tmp";
  const struct {
    int section, count;
  } sections[] = {{13, 3}, {15, 25}, {16, 2}};
  for (const auto& sec : sections) {
    for (int i = 0; i < sec.count; ++i) {
      CError e;
      e.ErrorType = 0;
      e.Section = sec.section;
      e.FilePath = sec.section == 15 && i == 0 ? long_path : L"C:\\Temp\\file" + std::to_wstring(i) + L".tmp";
      e.ErrorTitle = L"Temporary file";
      e.Reason = L"Junk";
      list.Add(std::move(e));
      counters[sec.section].Found.fetch_add(1);
    }
  }
  w.engine().ScanKind = 1;
  CScanResultsDialog& results = w.Results();
  ASSERT_TRUE(results.Open(w.hwnd(), nullptr));
  CScanResultContainer& rows = results.List();
  ASSERT_EQ(rows.RowCount(), 3);

  // The results list: the focus shows a current row, the keys walk it, Space toggles it.
  SetFocus(rows.hwnd());
  EXPECT_EQ(rows.CurrentRow(), 0);
  const struct {
    WPARAM key;
    std::int64_t current;
  } walk[] = {{VK_DOWN, 1}, {VK_END, 2}, {VK_DOWN, 2}, {VK_HOME, 0}, {VK_UP, 0}, {VK_NEXT, 2}, {VK_PRIOR, 0}};
  for (const auto& k : walk) {
    Key(results.hwnd(), k.key);
    EXPECT_EQ(rows.CurrentRow(), k.current) << k.key;
  }
  Key(results.hwnd(), VK_SPACE);
  EXPECT_FALSE(rows.Results().Row(0).checked());
  EXPECT_EQ(rows.Results().SelectedCount(), 27u);
  // What a reader is told of the list and its rows.
  const AccessibleProbe whole = ProbeAccessible(rows.hwnd());
  ASSERT_TRUE(whole.found);
  EXPECT_EQ(whole.role, ROLE_SYSTEM_LIST);
  EXPECT_EQ(whole.name, L"Problems by section");
  EXPECT_EQ(whole.children, 3);
  EXPECT_EQ(whole.focus, 1) << "the current row, as child 1";
  const AccessibleProbe first = ProbeAccessible(rows.hwnd(), 1);
  EXPECT_EQ(first.role, ROLE_SYSTEM_LISTITEM);
  EXPECT_EQ(first.name, rows.Results().RowTitle(0) + L", 3");
  EXPECT_EQ(first.state & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED),
            STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED);
  EXPECT_EQ(ProbeAccessible(rows.hwnd(), 2).state & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED),
            STATE_SYSTEM_CHECKED);

  // Enter opens the current row's section window.
  Key(results.hwnd(), VK_DOWN);
  Key(results.hwnd(), VK_RETURN);
  CSectionResultDialog& section = results.SectionWindow();
  ASSERT_TRUE(section.IsOpen());
  CSectionResultsContainer& items = section.List();
  ASSERT_EQ(items.RowCount(), 25);
  EXPECT_EQ(GetFocus(), items.hwnd());
  EXPECT_EQ(items.Current(), 0);
  // The current item's path, whole and as it is, under the list.
  HWND details = GetDlgItem(section.hwnd(), section_ids::kDetails);
  EXPECT_EQ(TextOf(details), long_path);
  EXPECT_EQ(ProbeAccessible(items.hwnd(), 1).name, L"Temporary file: " + long_path);
  RECT client;
  GetClientRect(items.hwnd(), &client);
  const int page_rows = static_cast<int>(client.bottom / items.RowHeight());
  Key(section.hwnd(), VK_NEXT);
  EXPECT_EQ(items.Current(), page_rows);
  EXPECT_EQ(items.ScrollPosition(), (page_rows + 1) * items.RowHeight() - client.bottom) << "just into view";
  EXPECT_EQ(TextOf(details), L"C:\\Temp\\file" + std::to_wstring(page_rows) + L".tmp");
  Key(section.hwnd(), VK_END);
  EXPECT_EQ(items.Current(), 24);
  EXPECT_EQ(items.ScrollPosition(), 25 * items.RowHeight() - client.bottom);
  Key(section.hwnd(), VK_SPACE);
  EXPECT_FALSE(rows.Results().IsSelected(1, 24));
  EXPECT_EQ(ProbeAccessible(items.hwnd(), 25).state & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED),
            STATE_SYSTEM_FOCUSED);
  EXPECT_EQ(ProbeAccessible(items.hwnd(), 24).state & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED);
  // Escape drops the change and gives the focus back to the list that opened the window.
  Key(section.hwnd(), VK_ESCAPE);
  EXPECT_FALSE(section.IsOpen());
  EXPECT_TRUE(rows.Results().IsSelected(1, 24));
  EXPECT_EQ(GetFocus(), rows.hwnd());
  EXPECT_EQ(rows.CurrentRow(), 1);
  SendMessageW(results.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpUntil(w.hwnd(), [&] { return !results.IsOpen(); }, 10000));
}

TEST_F(FlowWindowsTest, ALogOffDuringARepairIsHeldUntilTheRepairHasStoppedAndSaved) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wparam;
    LRESULT answer;
  };
  const Case cases[] = {
      // Asked: held back, and the repair stops after its current problem while the windows go on.
      {"asked", WM_QUERYENDSESSION, 0, FALSE},
      // Told it ends all the same: the repair has stopped and saved before the answer.
      {"ending", WM_ENDSESSION, TRUE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    repair_pacing = SlowRepair(400);
    CScanDialog& w = Open();
    ScanToResults();
    ChooseOnlyPlanted();
    const std::int32_t found = static_cast<std::int32_t>(w.engine().ScanList().Count());
    Click(GetDlgItem(w.Results().hwnd(), results_ids::kRepair));
    CRepairErrorsDialog& repair = w.RepairProgress();
    ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return BarPosition(GetDlgItem(repair.hwnd(), repair_ids::kBar)) >= 1; }));
    const std::size_t prompts_before = prompts.shown.size();
    EXPECT_EQ(SendMessageW(w.hwnd(), c.message, c.wparam, ENDSESSION_LOGOFF), c.answer);
    if (c.message == WM_ENDSESSION) { EXPECT_FALSE(w.engine().Repair().IsRunning()); }
    ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return !repair.IsOpen(); }, 5000));
    const RepairOutcome& outcome = w.engine().Repair().Outcome();
    EXPECT_TRUE(outcome.stopped);
    EXPECT_GT(outcome.unreached, 0);
    // The log, and every problem not repaired (left out, failed or not reached) kept.
    EXPECT_NE(GetFileAttributesW(RepairLogPath(TestEnv::Get().files()).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(IgnoredErrorsCount(TestEnv::Get().registry()), found - outcome.repaired);
    if (outcome.not_repaired.empty()) { EXPECT_EQ(prompts.shown.size(), prompts_before) << "no success after a stop"; }
    // Nothing holds the session back any more.
    EXPECT_EQ(SendMessageW(w.hwnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    if (w.Summary().IsOpen()) Click(GetDlgItem(w.Summary().hwnd(), summary_ids::kClose));
    window.reset();
    seeder.Undo();
    TestEnv::Get().Reset();
    seeder.Apply("registry_sections.reg");
  }
}

TEST_F(FlowWindowsTest, AHundredThousandProblemsScrollWithoutAWindowEach) {
  seeder.Undo();
  CScanDialog& w = Open();
  constexpr int kProblems = 100000;
  CErrorListEx& list = w.engine().ScanList();
  SectionCounters& counters = w.engine().Counters();
  counters.Reset();
  for (int i = 0; i < kProblems; ++i) {
    CError e;
    e.ErrorType = 0;
    e.Section = i < 10 ? 13 : 15;
    e.FilePath = L"C:\\Temp\\folder" + std::to_wstring(i % 97) + L"\\file" + std::to_wstring(i) + L".tmp";
    e.ErrorTitle = L"Temporary file";
    e.Reason = L"Junk";
    list.Add(std::move(e));
    counters[i < 10 ? 13 : 15].Found.fetch_add(1);
  }
  w.engine().ScanKind = 1;
  const DWORD start = GetTickCount();
  CScanResultsDialog& results = w.Results();
  ASSERT_TRUE(results.Open(w.hwnd(), nullptr));
  UpdateWindow(results.List().hwnd());
  EXPECT_LT(GetTickCount() - start, 5000u) << "filled and shown";
  EXPECT_EQ(results.Shown(), kProblems);
  ASSERT_EQ(results.List().Results().RowCount(), 2u);

  PressRow(1, 205, 15);
  CSectionResultDialog& section = results.SectionWindow();
  ASSERT_TRUE(section.IsOpen());
  CSectionResultsContainer& rows = section.List();
  EXPECT_EQ(rows.RowCount(), kProblems - 10);
  EXPECT_EQ(TextOf(GetDlgItem(section.hwnd(), section_ids::kHint)),
            L"Manually select / deselect errors for custom Junk and Internet cleaning.");
  int children = 0;
  EnumChildWindows(section.hwnd(), [](HWND, LPARAM n) { ++*reinterpret_cast<int*>(n); return TRUE; },
                   reinterpret_cast<LPARAM>(&children));
  EXPECT_LT(children, 10) << "no window per problem";

  struct Move {
    const char* name;
    std::function<void()> act;
    std::int64_t position;  // -1: the end
  };
  RECT client;
  GetClientRect(rows.hwnd(), &client);
  const std::int64_t end = rows.RowCount() * rows.RowHeight() - client.bottom;
  const Move moves[] = {
      {"line down", [&] { SendMessageW(rows.hwnd(), WM_VSCROLL, SB_LINEDOWN, 0); }, 60},
      {"wheel back", [&] { SendMessageW(rows.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); }, 0},
      {"wheel back at the top", [&] { SendMessageW(rows.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); }, 0},
      {"page down", [&] { SendMessageW(rows.hwnd(), WM_VSCROLL, SB_PAGEDOWN, 0); }, client.bottom},
      {"to the end", [&] { SendMessageW(rows.hwnd(), WM_VSCROLL, SB_BOTTOM, 0); }, -1},
      {"past the end", [&] { rows.ScrollTo(end + 1000); }, -1},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    const DWORD t = GetTickCount();
    m.act();
    UpdateWindow(rows.hwnd());
    EXPECT_LT(GetTickCount() - t, 500u);
    EXPECT_EQ(rows.ScrollPosition(), m.position < 0 ? end : m.position);
    EXPECT_LE(rows.RowsDrawn(), client.bottom / rows.RowHeight() + 3) << "only the rows in view";
  }
  // The last problem, chosen out by a press at the bottom of the list.
  Click(rows.hwnd(), 30, client.bottom - 5);
  EXPECT_EQ(rows.Current(), rows.RowCount() - 1);
  EXPECT_FALSE(results.List().Results().Selection().back());
  Click(GetDlgItem(section.hwnd(), section_ids::kSave));
  SendMessageW(results.hwnd(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return !results.IsOpen(); }, 10000));
  EXPECT_EQ(Setting(kSettingIgnoredErrorsCount), std::to_wstring(kProblems));
}

// Report: the page of the scan list in the Orvane folder of the machine-wide application data
// (made when missing), the question to open it, and the failure message.
TEST_F(FlowWindowsTest, TheReportButtonWritesThePageAndOffersToOpenIt) {
  const std::wstring common = TestEnv::Get().shell().SpecialFolder(kCsidlCommonAppData);
  ASSERT_FALSE(common.empty());
  const std::wstring folder = common + L"\\Orvane";
  auto remove_reports = [&] {
    FilePort& files = TestEnv::Get().files();
    files.Find(folder + L"\\*.html", [&](const FindEntry& e) {
      files.RemoveFile(folder + L"\\" + e.name);
      return true;
    });
    files.RemoveFile(folder);
    files.RemoveFolder(folder);
  };
  remove_reports();
  CScanDialog& w = Open();
  ScanToResults();
  CScanResultsDialog& results = w.Results();
  std::vector<std::wstring> opened;
  results.SetReportOpener([&](const std::wstring& path) {
    opened.push_back(path);
    return true;
  });
  HWND report = GetDlgItem(results.hwnd(), results_ids::kReport);
  ASSERT_TRUE(IsWindowEnabled(report));
  const std::wstring question = L"The scan report has been saved in your Program Data folder (" + common +
                                L"). Do you want to view the report on your browser now (html format)?";
  auto reports = [&] {
    std::vector<std::wstring> names;
    TestEnv::Get().files().Find(folder + L"\\orvn_*.html", [&](const FindEntry& e) {
      names.push_back(e.name);
      return true;
    });
    return names;
  };

  // The page is written on a worker, the buttons off meanwhile; the question follows its end.
  auto press_report = [&] {
    const std::size_t shown = prompts.shown.size();
    Click(report);
    EXPECT_TRUE(results.Busy());
    EXPECT_FALSE(IsWindowEnabled(report));
    EXPECT_TRUE(PumpUntil(w.hwnd(), [&] { return prompts.shown.size() > shown; }, 10000));
    EXPECT_FALSE(results.Busy());
    EXPECT_TRUE(IsWindowEnabled(report));
  };
  // No: the page is there, nothing is opened.
  prompts.shown.clear();
  press_report();
  ASSERT_EQ(prompts.shown, std::vector<std::wstring>{question});
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_TRUE(opened.empty());
  std::vector<std::uint8_t> page;
  ASSERT_EQ(TestEnv::Get().files().ReadFile(folder + L"\\" + reports()[0], &page), kOk);
  const std::string text(page.begin(), page.end());
  const std::string total = "<td>" + std::string(w.engine().ScanList().Count() < 10 ? "0" : "") +
                            std::to_string(w.engine().ScanList().Count()) + "</td>";
  EXPECT_NE(text.find(total), std::string::npos);
  EXPECT_NE(text.find("<td width='75%'>" + ToUtf8(w.engine().ProductVersion()) + "</td>"), std::string::npos);

  // Yes: a second page of its own, opened.
  prompts.answer = IDYES;
  press_report();
  ASSERT_EQ(reports().size(), 2u) << "a second report never replaces the first";
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind(folder + L"\\orvn_", 0), 0u);
  EXPECT_TRUE(TestEnv::Get().Exists(opened[0]));

  // The folder cannot be made: the failure message, and the window stays as it was.
  remove_reports();
  TestEnv::Get().MakeFile(folder, "in the way");
  prompts.shown.clear();
  press_report();
  EXPECT_EQ(prompts.shown,
            std::vector<std::wstring>{L"The program could not generate a report at this time. Please retry.\n\n"
                                      L"The report folder " + folder + L" is a file, not a folder."});
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(results.IsOpen());
  EXPECT_EQ(results.Shown(), static_cast<std::int32_t>(w.engine().ScanList().Count()));
  remove_reports();
  SendMessageW(results.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpUntil(w.hwnd(), [&] { return !results.IsOpen(); }, 10000));
}

}  // namespace orvane_test
