// The HTML scan report: the page of a fixed list, escaping and single filling of values, the
// file's name and folder, and reports made in the same second.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "base/utf16.h"
#include "engine/engine.h"
#include "reports/scan_report.h"
#include "scan/scan_context.h"
#include "scan/scan_pacing.h"
#include "scan/sections.h"
#include "support/engine_test.h"
#include "support/fixtures.h"
#include "ui/console/console_app.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Builds one list entry with every field the report can show, so each test states a whole problem
// in one call; the same section, type and texts appear verbatim in the page.
CError Problem(int section, int type, const std::wstring& title, const std::wstring& reason, const std::wstring& path,
               const std::wstring& root, const std::wstring& key, const std::wstring& name, const std::wstring& data) {
  CError e;
  e.Section = section;
  e.ErrorType = type;
  e.ErrorTitle = title;
  e.Reason = reason;
  e.FilePath = path;
  e.Item.RootKeyName = root;
  e.Item.SubKey = key;
  e.Item.ValueName = name;
  e.Item.ValueData = data;
  return e;
}

// The stems in FileNameAndTotalFormats show how these fields are used: 2013-05-21 with 14, 32 and
// 7 give "20130521_143207", so the fourth field takes no part in the file name.
const LocalDateTime kWhen{2013, 5, 21, 2, 14, 32, 7};

// Renders the page with a fixed clock, so the same list always yields the same bytes and can be
// compared with a fixture.
std::string Page(const CErrorListEx& list, const std::wstring& version = L"3.0.5",
                 const std::wstring& release = L"21-MAY-2013") {
  return ScanReportPage(list, ReportHeader{version, release, kWhen});
}

// Plain substring search on the UTF-8 page, so the expected text must be written already escaped
// and encoded.
bool Contains(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

}  // namespace

// A registry value, a program shortcut (its row is the path, the registry rows N/A), a file
// of a junk section (registry rows empty, path N/A) and a text outside ASCII.
TEST(ScanReport, APageOfAFixedListIsTheExpectedPage) {
  // Three problems, one per row kind described above; their order in the list is their order in
  // the fixture.
  CErrorListEx list;
  list.Add(Problem(1, 1, L"Invalid Application Path", L"The value in HKLM\\App Paths\\gone.exe  contains an invalid path",
                   L"C:\\Program Files\\Gone\\gone.exe", L"HKEY_LOCAL_MACHINE",
                   L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\gone.exe", L"",
                   L"C:\\Program Files\\Gone\\gone.exe"));
  list.Add(Problem(11, 0, L"Missing Shortcut.", L"Missing Shortcut.", L"C:\\Users\\Ana\\Desktop\\Caf\u00e9.lnk", L"HKEY_X",
                   L"ignored", L"ignored", L"ignored"));
  list.Add(Problem(14, 0, L"Windows Log File", L"Windows log file", L"C:\\windows\\setup.log", L"", L"", L"", L""));
  // Byte-for-byte comparison, so any change to the template's spacing, tabs or line breaks must
  // also be made in the fixture file.
  const std::vector<std::uint8_t> expected = FixtureBytes("scan_report.html");
  EXPECT_EQ(Page(list), std::string(expected.begin(), expected.end()));

  // An empty list: the header with two digits of total and the footer, nothing between.
  const std::string empty = Page(CErrorListEx());
  // The total is padded to at least two digits: 0 prints as "00", 1 as "01", while 123 keeps all
  // three.
  EXPECT_TRUE(Contains(empty, "<td>00</td>"));
  EXPECT_FALSE(Contains(empty, "Scan subsection:"));
  // The footer's exact spaces and tabs are part of what is compared.
  const std::string end = "     <hr /> \t\t\t\t </body> \t\t\t\t </html> \t\t\t";
  // Guards the substr below, which would otherwise start before the page begins.
  ASSERT_GT(empty.size(), end.size());
  EXPECT_EQ(empty.substr(empty.size() - end.size()), end);
}

// Every value is shown as it is: escaped for HTML, and put in once, so that a value holding
// another placeholder's name is not filled again.
TEST(ScanReport, ValuesAreEscapedAndFilledOnce) {
  const struct {
    const char* what;
    CError problem;
    std::wstring version, release;
    std::string shown;  // must be in the page
  } cases[] = {
      {"a reason naming a later placeholder",
       Problem(3, 1, L"t", L"see #file-path# and #value-data#", L"C:\\x", L"HKCU", L"k", L"n", L"d"), L"1", L"r",
       "<td width='75%'>see #file-path# and #value-data#</td>"},
      {"a key naming an earlier placeholder",
       Problem(3, 1, L"t", L"r", L"C:\\x", L"HKCU", L"#reason#", L"n", L"d"), L"1", L"r",
       "<td width='75%'>#reason#</td>"},
      {"a path of a shortcut naming a placeholder",
       Problem(11, 0, L"t", L"r", L"C:\\#scan-section#.lnk", L"", L"", L"", L""), L"1", L"r",
       "<td width='75%'>C:\\#scan-section#.lnk</td>"},
      {"markup in value data", Problem(3, 1, L"t", L"r", L"", L"HKCU", L"k", L"n", L"<script>alert(1)</script>"),
       L"1", L"r", "<td width='75%'>&lt;script&gt;alert(1)&lt;/script&gt;</td>"},
      {"both quotes and an ampersand in a value name",
       Problem(3, 1, L"t", L"r", L"", L"HKCU", L"k", L"a\"b'c&d", L""), L"1", L"r",
       "<td width='75%'>a&quot;b&#39;c&amp;d</td>"},
      {"an entity already in a title", Problem(3, 1, L"&amp; <", L"r", L"", L"", L"", L"", L""), L"1", L"r",
       "<td width='75%'>&amp;amp; &lt;</td>"},
      {"a version naming the next placeholder", Problem(3, 1, L"t", L"r", L"", L"", L"", L"", L""),
       L"#release-date#", L"r", "<td width='75%'>#release-date#</td>"},
      {"the release date of a program without version resource", Problem(3, 1, L"t", L"r", L"", L"", L"", L"", L""),
       L"1", L"<no version info found>", "<td width='75%'>&lt;no version info found&gt;</td>"},
  };
  // Each case renders a one-problem list, so the count cell must read "01" in every page.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CErrorListEx list;
    list.Add(c.problem);
    const std::string page = Page(list, c.version, c.release);
    EXPECT_TRUE(Contains(page, c.shown)) << page;
    // No case may let raw markup through, whichever field carried it.
    EXPECT_FALSE(Contains(page, "<script>"));
    // The pattern's own marks are untouched.
    EXPECT_TRUE(Contains(page, "bordercolor='#000000'"));
    EXPECT_TRUE(Contains(page, "<td>01</td>"));
  }
  // Only the five HTML-special characters change; é and a character outside the basic plane pass
  // through unchanged.
  EXPECT_EQ(EscapeHtml(L"\u00e9<&>\"'\U0001F600"), L"\u00e9&lt;&amp;&gt;&quot;&#39;\U0001F600");
}

TEST(ScanReport, FileNameAndTotalFormats) {
  // The stem is the version with its dots removed, then YYYYMMDD_HHMMSS; a year of 987 is padded
  // to "0987".
  EXPECT_EQ(ReportFileStem(L"3.0.5", kWhen), L"orvn_305_20130521_143207");
  EXPECT_EQ(ReportFileStem(L"1.0.0.0", LocalDateTime{987, 1, 2, 0, 3, 4, 5}), L"orvn_1000_09870102_030405");
  CErrorListEx list;
  for (int i = 0; i < 123; ++i) list.Add(Problem(13, 0, L"t", L"r", L"", L"", L"", L"", L""));
  EXPECT_TRUE(Contains(Page(list), "<td>123</td>"));
}

// Each test starts with the common application-data folder present and no report folder in it.
class ScanReportFileTest : public EngineTest {
 protected:
  ScanReportFileTest() {
    common = env().shell().SpecialFolder(kCsidlCommonAppData);
    env().MakeFolder(common);
    RemoveReports();
  }
  ~ScanReportFileTest() override { RemoveReports(); }

  // The report folder starts missing: installation may not have made it.
  void RemoveReports() {
    // Removes plain files inside the report folder first, so that the folder itself can then be
    // removed.
    const std::wstring folder = common + L"\\Orvane";
    files().Find(folder + L"\\*.*", [&](const FindEntry& entry) {
      if (!entry.IsFolder()) files().RemoveFile(folder + L"\\" + entry.name);
      return true;
    });
    // A test may have put a plain file where the folder belongs; removing it as a file first
    // clears that case as well.
    files().RemoveFile(folder);
    files().RemoveFolder(folder);
  }
  // A failed read is recorded against the test and whatever bytes were read are still returned, so
  // later checks fail instead of crashing.
  std::string Read(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(files().ReadFile(path, &bytes), kOk) << ToUtf8(path);
    return std::string(bytes.begin(), bytes.end());
  }
  CErrorListEx OneProblem(const std::wstring& reason) {
    CErrorListEx list;
    list.Add(Problem(2, 1, L"Invalid Sound File", reason, L"", L"HKEY_CURRENT_USER", L"AppEvents", L"n", L"d"));
    return list;
  }

  std::wstring common;
};

TEST_F(ScanReportFileTest, TheEngineWritesItsListIntoAFolderItMakes) {
  NoPacing pacing;
  CPelluraEngine engine(ports, pacing);
  engine.ScanList().Add(Problem(2, 1, L"Invalid Sound File", L"caf\u00e9 & <co>", L"", L"HKEY_CURRENT_USER", L"k",
                                L"n", L"d"));
  const ScanReportResult result = engine.Report().Write();
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.common_folder, common);
  // The expected name is rebuilt from the test clock's current second, which is assumed not to
  // change during the write.
  const LocalDateTime now = clock.ToLocal(clock.SecondsSinceEpoch());
  EXPECT_EQ(result.path, common + L"\\Orvane\\" + ReportFileStem(engine.ProductVersion(), now) + L".html");
  EXPECT_EQ(Read(result.path),
            ScanReportPage(engine.ScanList(), ReportHeader{engine.ProductVersion(), engine.ReleaseDate(), now}));
  // é must appear as its two UTF-8 bytes, and the reason's & and < must be escaped.
  EXPECT_TRUE(Contains(Read(result.path), "caf\xc3\xa9 &amp; &lt;co&gt;")) << "UTF-8, escaped";
}

// The results window writes the report on a worker: the same page, and the failure as it is.
TEST_F(ScanReportFileTest, TheWorkersReportIsTheDirectOneAndSaysWhenItIsDone) {
  // The observer can be called from the worker thread, hence the atomics; writing_seen records
  // whether Writing() still reported true when the end was announced.
  struct Ended final : ReportObserver {
    std::atomic<int> calls{0};
    std::atomic<bool> writing_seen{true};
    ReportUseCase* report = nullptr;
    void ReportWritten() override {
      writing_seen.store(report->Writing());
      calls.fetch_add(1);
    }
  } ended;
  NoPacing pacing;
  CPelluraEngine engine(ports, pacing);
  ended.report = &engine.Report();
  engine.ScanList().Add(Problem(2, 1, L"Invalid Sound File", L"r", L"", L"HKEY_CURRENT_USER", L"k", L"n", L"d"));
  // Without a StartWrite there is no result to collect, so the answer is a failure.
  EXPECT_FALSE(engine.Report().FinishWrite().ok) << "nothing started";
  ASSERT_TRUE(engine.Report().StartWrite(ended));
  // A second start while the first write is still pending is refused.
  EXPECT_FALSE(engine.Report().StartWrite(ended)) << "one report at a time";
  const ScanReportResult result = engine.Report().FinishWrite();
  ASSERT_TRUE(result.ok);
  // Once FinishWrite has returned, the observer has been called exactly once.
  EXPECT_EQ(ended.calls.load(), 1);
  EXPECT_FALSE(ended.writing_seen.load()) << "done before it says so";
  const LocalDateTime now = clock.ToLocal(clock.SecondsSinceEpoch());
  EXPECT_EQ(Read(result.path),
            ScanReportPage(engine.ScanList(), ReportHeader{engine.ProductVersion(), engine.ReleaseDate(), now}));

  // The folder in the way: the worker's result carries the reason.
  files().RemoveFile(result.path);
  files().RemoveFolder(common + L"\\Orvane");
  env().MakeFile(common + L"\\Orvane", "not a folder");
  ASSERT_TRUE(engine.Report().StartWrite(ended));
  const ScanReportResult failed = engine.Report().FinishWrite();
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.reason, L"The report folder " + common + L"\\Orvane is a file, not a folder.");
  // The observer is told of the end on failure too.
  EXPECT_EQ(ended.calls.load(), 2);
}

// Three writes in the same second: the first takes the bare stem, and the later ones add _2 and
// _3, so no report overwrites another.
TEST_F(ScanReportFileTest, ReportsOfTheSameSecondKeepTheirOwnFiles) {
  std::vector<std::wstring> paths;
  for (const wchar_t* reason : {L"first", L"second", L"third"}) {
    const ScanReportResult result = WriteScanReport(ports, OneProblem(reason), L"3.0.5", L"r");
    ASSERT_TRUE(result.ok) << ToUtf8(reason);
    paths.push_back(result.path);
  }
  const std::wstring stem = common + L"\\Orvane\\" + ReportFileStem(L"3.0.5", clock.ToLocal(clock.seconds));
  EXPECT_EQ(paths, (std::vector<std::wstring>{stem + L".html", stem + L"_2.html", stem + L"_3.html"}));
  EXPECT_TRUE(Contains(Read(paths[0]), ">first<"));
  EXPECT_TRUE(Contains(Read(paths[1]), ">second<"));
  EXPECT_TRUE(Contains(Read(paths[2]), ">third<"));
}

// On failure the path stays empty and the reason names the blocking file.
TEST_F(ScanReportFileTest, AReportFolderThatCannotBeMadeFailsTheReport) {
  env().MakeFile(common + L"\\Orvane", "not a folder");
  const ScanReportResult result = WriteScanReport(ports, OneProblem(L"r"), L"3.0.5", L"r");
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.path.empty());
  EXPECT_EQ(result.reason, L"The report folder " + common + L"\\Orvane is a file, not a folder.");
}

// "orvane-cli report": the scan's report in the report folder or at --out, its path printed,
// the exit status of a scan.
TEST_F(ScanReportFileTest, TheConsoleWritesTheReportOfItsScan) {
  std::string out, err;
  // Collects stdout and stderr separately so that each can be checked on its own.
  ConsoleOutput output{[&](const std::string& s) { out += s; }, [&](const std::string& s) { err += s; }};
  // When finds is set, the value-path checker reports one problem whose title and value name hold
  // & and <, so that escaping shows in the console's page.
  auto run = [&](std::vector<std::wstring> args, bool finds) {
    out.clear();
    err.clear();
    ScanCheckers checkers;
    if (finds)
      checkers.Install(StepKind::ValuePathCheck, [](const StepCall& call) {
        CRegistryItem item;
        item.RootKeyName = L"HKEY_LOCAL_MACHINE";
        item.SubKey = call.step.path;
        item.ValueName = L"<font>";
        call.context.AddError(L"Missing font & more", L"Invalid Font", item, L"C:\\gone.ttf", 1);
      });
    return RunConsole(args, ports, output, std::move(checkers));
  };

  // Section 10 with one problem found gives the problems-found exit status.
  ASSERT_EQ(run({L"report", L"--sections", L"10"}, true), kExitProblemsFound) << err;
  // Stdout is exactly the report's path followed by one newline; the newline is cut off before the
  // path is used.
  const std::wstring path = FromUtf8(out.substr(0, out.size() - 1));
  EXPECT_EQ(out.back(), '\n');
  // rfind with a start position of 0 serves as a prefix test on the default report location.
  EXPECT_EQ(path.rfind(common + L"\\Orvane\\orvn_", 0), 0u) << out;
  const std::string page = Read(path);
  EXPECT_TRUE(Contains(page, "<td width='75%'>Missing font &amp; more</td>"));
  EXPECT_TRUE(Contains(page, "<td width='75%'>&lt;font&gt;</td>"));
  EXPECT_TRUE(Contains(page, "<td>01</td>"));

  const std::wstring chosen = env().Scratch() + L"\\chosen.html";
  // With --out and nothing found, the chosen path is printed as given and the page's total reads
  // "00".
  ASSERT_EQ(run({L"report", L"--out", chosen, L"--sections", L"10"}, false), kExitNothingFound) << err;
  EXPECT_EQ(out, ToUtf8(chosen) + "\n");
  EXPECT_TRUE(Contains(Read(chosen), "<td>00</td>"));

  // The parent folder is missing and is not created, so the write fails, stdout stays empty and
  // the reason goes to stderr.
  const std::wstring nowhere = env().Scratch() + L"\\missing\\r.html";
  EXPECT_EQ(run({L"report", L"--out", nowhere}, false), kExitFailed);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(Contains(err, "could not be written")) << err;

  // A missing value, an empty --out value, an unknown option and a section past 21 are each
  // refused with usage text before any scan.
  const std::vector<std::wstring> usage[] = {
      {L"report", L"--out"}, {L"report", L"--out", L""}, {L"report", L"--json"}, {L"report", L"--sections", L"22"}};
  for (const auto& args : usage) {
    EXPECT_EQ(run(args, false), kExitUsage) << ToUtf8(args.back());
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(Contains(err, "usage:"));
  }
}

}  // namespace orvane_test
