// The console front end: arguments, exit status and the JSON document.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "base/utf16.h"
#include "core/registry_access.h"
#include "scan/scan_context.h"
#include "support/engine_test.h"
#include "support/json_check.h"
#include "ui/console/console_app.h"
#include "ui/console/console_common.h"
#include "ui/console/json_writer.h"

namespace orvane_test {
using namespace orvane;

// ParseSectionList accepts single indices and ascending ranges separated by commas, each within
// 0–21. It rejects an index out of range, a descending range, an empty text, an empty item, a
// non-number and a negative number, and always gives a message when it rejects.
TEST(ConsoleArguments, SectionLists) {
  const struct {
    const wchar_t* text;
    bool ok;
    std::vector<int> sections;
  } cases[] = {
      {L"0,3,21", true, {0, 3, 21}},
      {L"0-12", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {L"11,13-15", true, {11, 13, 14, 15}},
      {L"22", false, {}},
      {L"3-1", false, {}},
      {L"", false, {}},
      {L"1,,2", false, {}},
      {L"x", false, {}},
      {L"-1", false, {}},
  };
  for (const auto& c : cases) {
    // Starts with every flag false, so the only sections set are the ones the text names.
    SectionFlags flags{};
    std::wstring error;
    EXPECT_EQ(ParseSectionList(c.text, &flags, &error), c.ok) << ToUtf8(c.text);
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    std::vector<int> got;
    for (int i = 0; i < kSectionCount; ++i)
      if (flags[i]) got.push_back(i);
    EXPECT_EQ(got, c.sections) << ToUtf8(c.text);
  }
}

// By default the checker set is empty, so a scan finds nothing.
class ConsoleTest : public EngineTest {
 protected:
  int Run(std::vector<std::wstring> args, ScanCheckers checkers = ScanCheckers()) {
    out.clear();
    err.clear();
    ConsoleOutput output{[this](const std::string& s) { out += s; }, [this](const std::string& s) { err += s; }};
    return RunConsole(args, ports, output, std::move(checkers));
  }
  std::string out, err;
};

// The JSON document lists all 22 sections with index, name and found count, and an empty problems
// array.
TEST_F(ConsoleTest, EmptyScanPrintsAWellFormedDocumentAndExitsZero) {
  ASSERT_EQ(Run({L"scan", L"--json"}), kExitNothingFound) << err;
  Json doc;
  std::string error;
  ASSERT_TRUE(ParseJson(out, &doc, &error)) << error << "\n" << out;
  ASSERT_EQ(doc["sections"].items.size(), 22u);
  EXPECT_EQ(doc["sections"][0]["name"].text, "ActiveX / OLE");
  EXPECT_EQ(doc["sections"][21]["index"].number, 21);
  EXPECT_EQ(doc["sections"][13]["found"].number, 0);
  EXPECT_TRUE(doc["problems"].items.empty());
}

// The problem comes out with its fields as they were added: quotes and backslashes escaped,
// non-ASCII text as UTF-8 and the control character kept.
TEST_F(ConsoleTest, ProblemsComeOutExactlyAsHeldAndExitOne) {
  ScanCheckers checkers;
  checkers.Install(StepKind::ValuePathCheck, [](const StepCall& call) {
    CRegistryItem item;
    item.RootKeyName = L"HKEY_LOCAL_MACHINE";
    item.RootKey = 0x80000002u;
    item.SubKey = call.step.path;
    item.ValueName = L"quote\"back\\slash";
    // Holds a tab, an e with acute, a CJK character, a character outside the Basic Multilingual
    // Plane and U+0001.
    item.ValueData = L"tab\there \u00e9\u4e2d\U0001F600 \x01";
    item.ValueType = 2;
    call.context.AddError(L"reason", L"The file is missing or invalid.", item, L"C:\\x.dll", 1);
  });
  ASSERT_EQ(Run({L"scan", L"--sections", L"10", L"--json"}, std::move(checkers)), kExitProblemsFound);
  Json doc;
  std::string error;
  ASSERT_TRUE(ParseJson(out, &doc, &error)) << error << "\n" << out;
  ASSERT_EQ(doc["problems"].items.size(), 1u);
  const Json& p = doc["problems"][0];
  EXPECT_EQ(p["Section"].number, 10);
  EXPECT_EQ(p["ErrorType"].number, 1);
  EXPECT_FALSE(p["KeepEntry"].boolean);
  EXPECT_EQ(p["Item"]["ValueName"].text, "quote\"back\\slash");
  EXPECT_EQ(p["Item"]["ValueData"].text, "tab\there \xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80 \x01");
  // 0x80000002 is 2147483650, so the root key must be written as an unsigned number.
  EXPECT_EQ(p["Item"]["RootKey"].number, 2147483650.0);
  EXPECT_EQ(p["Item"]["ValueType"].number, 2);
  EXPECT_EQ(doc["sections"][10]["found"].number, 1);

  // Without checkers the plain text shows section 10's label with a count of 0, and the exit
  // status is kExitNothingFound.
  ASSERT_EQ(Run({L"scan", L"--sections", L"10"}), kExitNothingFound);
  EXPECT_NE(out.find("Windows Fonts: 0 found"), std::string::npos) << out;
}

// A scan of many problems goes out in a few large writes, each small enough for any console,
// and every line still stands under its own section, in the order the list holds them.
TEST_F(ConsoleTest, ManyProblemsGoOutInLargePiecesUnderTheirSections) {
  constexpr int kEach = 3000;
  // A section may run its check for several keys: the problems are added the first time.
  auto add = [](const wchar_t* tag) {
    // The flag sits behind a shared_ptr, so every copy of this checker shares it. std::exchange
    // returns the old value and sets the flag, so only the first call adds the kEach problems.
    return [tag, added = std::make_shared<bool>(false)](const StepCall& call) {
      if (std::exchange(*added, true)) return;
      for (int i = 0; i < kEach; ++i) {
        // The e with acute in every path makes each line carry multi-byte UTF-8.
        const std::wstring path = L"C:\\Data\\" + std::wstring(tag) + L"\u00e9" + std::to_wstring(i) + L".dat";
        call.context.AddError(L"The target file for " + path + L" file", L"Title", CRegistryItem(), path, 0);
      }
    };
  };
  // Builds a new set on each call, so the second run gets flags that are still false.
  auto checkers = [&add] {
    ScanCheckers c;
    c.Install(StepKind::ValuePathCheck, add(L"fonts"));
    c.Install(StepKind::MruCheck, add(L"mru"));
    return c;
  };
  std::vector<std::size_t> pieces;
  out.clear();
  // Records the size of each write, so the test can count the pieces and check their size.
  ConsoleOutput output{[&](const std::string& s) {
                         pieces.push_back(s.size());
                         out += s;
                       },
                       [this](const std::string& s) { err += s; }};
  ASSERT_EQ(RunConsole({L"scan", L"--sections", L"10,12"}, ports, output, checkers()), kExitProblemsFound) << err;

  // Ungathered, the 6000 lines would take about 6000 writes; the bound here is 2 × 3000 / 100 = 60
  // writes.
  EXPECT_LT(pieces.size(), 2u * kEach / 100) << "output was not gathered";
  for (std::size_t size : pieces) EXPECT_LE(size, OutputBuffer::kPiece);
  const std::size_t fonts = out.find("Windows Fonts: 3000 found");
  // The search for section 12's header starts past the end of the fonts header line, so ": 3000
  // found" cannot match the fonts header itself.
  const std::size_t mru = out.find(": 3000 found", out.find('\n', fonts));
  ASSERT_NE(fonts, std::string::npos) << out.substr(0, 200);
  ASSERT_NE(mru, std::string::npos);
  // Each search starts at the previous match, so the lines must appear in list order. Every fonts
  // line must also come before section 12's header.
  std::size_t at = fonts;
  for (int i = 0; i < kEach; ++i) {
    at = out.find("  Title The target file for C:\\Data\\fonts\xc3\xa9" + std::to_string(i) + ".dat file\n", at);
    ASSERT_TRUE(at != std::string::npos && at < mru) << i;
  }
  for (int i = 0; i < kEach; ++i) {
    at = out.find("  Title The target file for C:\\Data\\mru\xc3\xa9" + std::to_string(i) + ".dat file\n", at);
    ASSERT_NE(at, std::string::npos) << i;
  }
  // The total, 6000, comes after the last problem line.
  EXPECT_NE(out.find("Total: 6000 found\n", at), std::string::npos) << out.substr(out.size() - 200);

  pieces.clear();
  out.clear();
  ASSERT_EQ(RunConsole({L"scan", L"--sections", L"10,12", L"--json"}, ports, output, checkers()), kExitProblemsFound);
  for (std::size_t size : pieces) EXPECT_LE(size, OutputBuffer::kPiece);
  Json doc;
  std::string error;
  ASSERT_TRUE(ParseJson(out, &doc, &error)) << error;
  ASSERT_EQ(doc["problems"].items.size(), 2u * kEach);
  // The problems keep list order, fonts first and then mru, so index 3000 + 7 is mru item 7.
  EXPECT_EQ(doc["problems"][kEach + 7]["FilePath"].text, "C:\\Data\\mru\xc3\xa9" "7.dat");
}

// The cases are: no arguments, a misspelled command, --sections with no list, an out-of-range
// section and an unknown option. In each case nothing goes to standard output and standard error
// holds one line ending in its only newline.
TEST_F(ConsoleTest, UsageErrorsExitTwoWithOneLine) {
  for (std::vector<std::wstring> args : std::vector<std::vector<std::wstring>>{
           {}, {L"scna"}, {L"scan", L"--sections"}, {L"scan", L"--sections", L"40"}, {L"scan", L"--fast"}}) {
    EXPECT_EQ(Run(args), kExitUsage);
    EXPECT_TRUE(out.empty());
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
}

// A notice raised through a checker's observer goes to standard error.
TEST_F(ConsoleTest, NoticesReachStandardError) {
  ScanCheckers checkers;
  checkers.Install(StepKind::MruCheck, [](const StepCall& call) {
    call.context.observer().Notice(L"skipped places.sqlite: the database is locked");
  });
  Run({L"scan", L"--sections", L"12"}, std::move(checkers));
  EXPECT_NE(err.find("skipped places.sqlite: the database is locked"), std::string::npos);
}

}  // namespace orvane_test

namespace orvane_test {

// Registry texts decoded from binary data can hold a surrogate without its partner: JSON gets
// an escape that strict parsers accept, plain text U+FFFD; a real pair stays one character.
TEST(ConsoleText, LoneSurrogatesNeverBecomeInvalidUtf8) {
  // 0xD800 is a high surrogate followed by 'b', not by a low surrogate. 0xDC01 is a low surrogate
  // with no high surrogate before it.
  const std::wstring lone{L'a', static_cast<wchar_t>(0xD800), L'b', static_cast<wchar_t>(0xDC01)};
  // Where wchar_t holds 16 bits, U+1F600 is a surrogate pair; otherwise it is one 32-bit unit.
  const std::wstring astral = sizeof(wchar_t) == 2
                                  ? std::wstring{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)}
                                  : std::wstring(1, static_cast<wchar_t>(0x1F600));
  EXPECT_EQ(orvane::JsonString(lone), "\"a\\ud800b\\udc01\"");
  EXPECT_EQ(orvane::ToUtf8(lone), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  // A real pair becomes one four-byte UTF-8 sequence in both forms.
  EXPECT_EQ(orvane::JsonString(astral), "\"\xF0\x9F\x98\x80\"");
  EXPECT_EQ(orvane::ToUtf8(astral), "\xF0\x9F\x98\x80");
  Json parsed;
  std::string error;
  EXPECT_TRUE(ParseJson(orvane::JsonString(lone), &parsed, &error)) << error;
}

}  // namespace orvane_test

namespace orvane_test {

// "log": the system log as the service would get it; both texts in JSON, well formed.
TEST_F(ConsoleTest, LogPrintsTheSystemLogThatWouldBeSent) {
  // The data holds a space and quotes, to check that both forms of the log keep them.
  WriteRegistryString(env().registry(), kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                      L"OrvaneConsoleLogTest", L"C:\\t \"q\".exe");
  // log exits with 0 whatever the log holds. The marked-up text uses <b> headings and CRLF line
  // ends.
  EXPECT_EQ(0, Run({L"log"}));
  EXPECT_NE(std::string::npos, out.find("<b>Running Processes</b>\r\n")) << out;
  EXPECT_NE(std::string::npos, out.find("<b>[OrvaneConsoleLogTest]</b>, C:\\t \"q\".exe\r\n")) << out;
  EXPECT_EQ(0, Run({L"log", L"--json"}));
  Json json;
  std::string error;
  ASSERT_TRUE(ParseJson(out, &json, &error)) << error;
  // The plain form writes the entry as "ValueName= [name], data".
  EXPECT_NE(std::string::npos, json["plain"].text.find("ValueName= [OrvaneConsoleLogTest], C:\\t \"q\".exe\r\n"));
  EXPECT_NE(std::string::npos, json["marked_up"].text.find("<b>BHO Items</b>"));
  // --text is not an option of log, so the run ends with usage status 2.
  EXPECT_EQ(2, Run({L"log", L"--text"}));
  // Deletes the value again, so no other test finds it in the Run key.
  DeleteRegistryValue(env().registry(), kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                      L"OrvaneConsoleLogTest");
}

}  // namespace orvane_test
