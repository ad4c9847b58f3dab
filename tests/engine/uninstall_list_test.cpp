// The uninstall list read from the registry (in-memory natively, the real one under Wine):
// program keys grouped, update and patch keys, system components and bare product codes left
// out, names in any case, sizes in megabytes, rows ordered by name.
#include <gtest/gtest.h>

#include <set>

#include "base/text.h"
#include "base/utf16.h"
#include "support/engine_test.h"
#include "support/fixtures.h"
#include "support/json_check.h"
#include "support/test_env.h"
#include "tools/uninstall_items.h"
#include "ui/console/console_app.h"

namespace orvane_test {
using namespace orvane;

namespace {

// The key path ends with a backslash, so a program's key name can be appended directly to form its
// SubKey.
constexpr wchar_t kUninstall[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The items of the fixture's keys only: under Wine the machine has programs of its own.
CRegistryItemListEx FixtureItems(const CRegistryItemListEx& all, const RegFile& fixture) {
  // An item is kept only when its SubKey exactly equals a path written by the fixture, so keys
  // already present on the machine drop out.
  std::set<std::wstring> keys;
  for (const RegFileKey& k : fixture.keys) keys.insert(k.path);
  CRegistryItemListEx mine;
  for (const CRegistryItem& item : all)
    if (keys.count(item.SubKey)) mine.push_back(item);
  return mine;
}

}  // namespace

TEST(UninstallList, ListsThePlantedProgramsAsTheManagerShowsThem) {
  TestEnv& env = TestEnv::Get();
  env.Reset();
  RegFile fixture;
  std::wstring error;
  // If parsing fails, the parser's error text is shown with the failure.
  ASSERT_TRUE(ParseRegFile(FixtureBytes("uninstall_programs.reg"), &fixture, &error)) << ToUtf8(error);
  RegistrySeeder seeder(env.registry());
  seeder.Apply(fixture);

  const CRegistryItemListEx items = FixtureItems(ReadUninstallItems(env.registry()), fixture);
  // The installer products first, then the machine's programs, then the user's; the values
  // of one key one after another.
  ASSERT_FALSE(items.empty());
  // The installer product key must come first and a current-user key last, which pins the reading
  // order across the three sources.
  EXPECT_NE(items.front().SubKey.find(L"\\Products\\7A1D0E7E0RVANE01"), std::wstring::npos);
  EXPECT_EQ(items.back().RootKeyName, L"HKEY_CURRENT_USER");
  std::set<std::wstring> finished;
  // The finished set collects each SubKey whose run has ended. Seeing one again means the values
  // of one key were split into two runs.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0 && items[i].SubKey != items[i - 1].SubKey) finished.insert(items[i - 1].SubKey);
    EXPECT_FALSE(finished.count(items[i].SubKey)) << ToUtf8(items[i].SubKey) << " comes in two runs";
  }

  // The rows sort by name without regard to case. "alpha user app" comes first even though 'a'
  // follows 'C' in character order, and a plain ordinal sort would have put it last.
  const std::vector<UninstallProgram> programs = UninstallPrograms(items);
  const struct {
    const wchar_t *name, *publisher, *size, *key_name, *uninstall, *root;
  } expected[] = {
      {L"alpha user app", L"Alpha", L"", L"OrvaneUserApp",
       L"C:\\Users\\tester\\AppData\\Local\\Alpha\\Update.exe --uninstall", L"HKEY_CURRENT_USER"},
      {L"Case Study", L"", L"1.50 MB", L"OrvaneCase", L"\"C:\\Program Files\\Case\\u.exe\" --remove",
       L"HKEY_LOCAL_MACHINE"},
      {L"Foo", L"Bar", L"2.00 MB", L"OrvaneFoo", L"C:\\Program Files\\Foo\\uninst.exe /S", L"HKEY_LOCAL_MACHINE"},
      {L"Msi Package", L"", L"0.50 MB", L"{0A1B2C3D-0RVA-4E57-0000-000000000004}", L"", L"HKEY_LOCAL_MACHINE"},
      {L"OrvaneTool", L"", L"", L"OrvaneTool", L"C:\\Tools\\remove.exe", L"HKEY_LOCAL_MACHINE"},
      {L"Shown Component", L"", L"", L"OrvaneShown", L"", L"HKEY_LOCAL_MACHINE"},
      {L"Zeta Product Tool", L"Zeta Works", L"", L"7A1D0E7E0RVANE01", L"", L"HKEY_LOCAL_MACHINE"},
  };
  // The exact count also pins that the fixture keys meant to be left out add no rows.
  ASSERT_EQ(programs.size(), std::size(expected));
  for (std::size_t i = 0; i < programs.size(); ++i) {
    SCOPED_TRACE(ToUtf8(expected[i].name));
    const UninstallProgram& p = programs[i];
    EXPECT_EQ(p.name, expected[i].name);
    EXPECT_EQ(p.publisher, expected[i].publisher);
    EXPECT_EQ(p.size, expected[i].size);
    EXPECT_EQ(p.key_name, expected[i].key_name);
    EXPECT_EQ(p.uninstall, expected[i].uninstall);
    EXPECT_EQ(p.root_name, expected[i].root);
    // Every row's location ends with a backslash followed by its own key name.
    EXPECT_TRUE(EndsWith(p.location, L"\\" + p.key_name)) << ToUtf8(p.location);
  }
}

// The two roots share one SubKey and arrive back to back. Grouping by SubKey alone would merge
// them into a single row, so a new row must also start where the root changes. The user's row
// therefore gets no uninstall string from the machine's key.
TEST(UninstallList, AMachineProgramAndAUserProgramOfOneKeyNameStayTwoRows) {
  auto item = [](RegKeyHandle root, const wchar_t* root_name, const wchar_t* name, const wchar_t* data) {
    CRegistryItem i;
    // The root handle is stored as a 32-bit number in the item.
    i.RootKey = static_cast<std::uint32_t>(root);
    i.RootKeyName = root_name;
    i.SubKey = std::wstring(kUninstall) + L"Tool";
    i.ValueName = name;
    i.ValueData = data;
    return i;
  };
  // The last key read from the machine's list and the first of the user's, one after the other.
  const CRegistryItemListEx items = {
      item(kHkeyLocalMachine, L"HKEY_LOCAL_MACHINE", L"DisplayName", L"Machine Tool"),
      item(kHkeyLocalMachine, L"HKEY_LOCAL_MACHINE", L"UninstallString", L"C:\\Tool\\remove.exe"),
      item(kHkeyCurrentUser, L"HKEY_CURRENT_USER", L"DisplayName", L"User Tool"),
  };
  const std::vector<UninstallProgram> programs = UninstallPrograms(items);
  ASSERT_EQ(programs.size(), 2u);
  EXPECT_EQ(programs[0].name, L"Machine Tool");
  EXPECT_EQ(programs[0].uninstall, L"C:\\Tool\\remove.exe");
  EXPECT_EQ(programs[1].name, L"User Tool");
  EXPECT_EQ(programs[1].uninstall, L"");
}

TEST(UninstallList, SizesAreKilobytesShownInMegabytes) {
  const struct {
    const wchar_t *kilobytes, *shown;
  } cases[] = {
      {L"2048", L"2.00 MB"}, {L"1536", L"1.50 MB"}, {L"0", L"0.00 MB"}, {L"100", L"0.10 MB"},
      // A DWORD above 2^31 reads back as a negative number; it is still the unsigned size.
      {L"-1", L"4194304.00 MB"},
      {L"12 KB", L"0.01 MB"}, {L"none", L"0.00 MB"},
  };
  // The kilobytes are divided by 1024 and shown with two decimals. For example, 1536 gives 1.50
  // and 100 gives 0.0977, which rounds to 0.10. "-1" is read as 4294967295, and dividing by 1024
  // gives 4194303.999, which rounds to 4194304.00. "12 KB" uses its leading 12 to give 0.01, and
  // text with no number counts as 0.
  for (const auto& c : cases) EXPECT_EQ(UninstallSizeText(c.kilobytes), c.shown) << ToUtf8(c.kilobytes);
}

class ProgramsCommand : public EngineTest {
 protected:
  // Run clears both captures first, so each call sees only its own output, and it returns the
  // console front end's exit code.
  int Run(std::vector<std::wstring> args) {
    out.clear();
    err.clear();
    // Standard output and error are captured separately by appending to the two members.
    ConsoleOutput output{[this](const std::string& s) { out += s; }, [this](const std::string& s) { err += s; }};
    return RunConsole(args, ports, output, ScanCheckers());
  }
  std::string out, err;
};

TEST_F(ProgramsCommand, PrintsTheListAsTextAndJson) {
  RegistrySeeder seeder(reg());
  seeder.Apply("uninstall_programs.reg");
  // Listing programs still ends with the nothing-found exit code. The text format has one
  // tab-separated line per row, holding name, publisher, size and uninstall, with empty fields
  // kept as empty columns.
  ASSERT_EQ(Run({L"programs"}), kExitNothingFound) << err;
  EXPECT_NE(out.find("Foo\tBar\t2.00 MB\tC:\\Program Files\\Foo\\uninst.exe /S\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Msi Package\t\t0.50 MB\t\n"), std::string::npos) << out;
  // This fixture entry is one that the list leaves out.
  EXPECT_EQ(out.find("Hidden Runtime"), std::string::npos);

  ASSERT_EQ(Run({L"programs", L"--json"}), kExitNothingFound) << err;
  Json doc;
  std::string error;
  ASSERT_TRUE(ParseJson(out, &doc, &error)) << error << "\n" << out;
  const Json* foo = nullptr;
  // The loop keeps the last object whose name matches, despite the pointer's name.
  for (const Json& program : doc.items)
    if (program["name"].text == "Case Study") foo = &program;
  ASSERT_TRUE(foo) << out;
  EXPECT_EQ((*foo)["publisher"].text, "");
  EXPECT_EQ((*foo)["size"].text, "1.50 MB");
  EXPECT_EQ((*foo)["uninstall"].text, "\"C:\\Program Files\\Case\\u.exe\" --remove");
  // The "key" field joins the root name and the SubKey with a backslash.
  EXPECT_EQ((*foo)["key"].text,
            "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OrvaneCase");

  // An unsupported option gives the usage exit code and prints nothing to standard output.
  EXPECT_EQ(Run({L"programs", L"--all"}), kExitUsage);
  EXPECT_TRUE(out.empty());
}

}  // namespace orvane_test
