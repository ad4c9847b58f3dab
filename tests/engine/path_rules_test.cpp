// The decision whether a registry text names a missing file.
#include <gtest/gtest.h>

#include "core/file_services.h"
#include "base/utf16.h"
#include "scan/file_reference_check.h"
#include "scan/path_rules.h"
#include "support/checker_test.h"

namespace orvane_test {
using namespace orvane;

// The table drives three independent predicates. Arguments after a blank and a closing quote still
// count as a single plain path, while two dots, no dot, an icon index or a ";" list do not.
// Exemption matches only lower-case msiexec.exe and rundll32. Known types include exe and dll but
// not sys or lnk.
TEST(PathRules, PlainPathExemptionAndFileTypeTables) {
  struct Case {
    const wchar_t* text;
    bool single_plain;
    bool exempt;
    bool known_type;
  };
  const Case cases[] = {
      {L"C:\\Apps\\tool.exe", true, false, true},
      {L"C:\\APPS\\TOOL.EXE", true, false, true},
      {L"C:\\a.b\\c.dll", false, false, true},             // two dots
      {L"C:\\Apps\\tool", false, false, false},            // no dot
      {L"C:\\Apps\\tool.exe,1", false, false, false},      // icon index
      {L"C:\\Apps\\a.dll;C:\\b", false, false, false},     // list
      {L"{0000-1111}.dll", false, false, true},            // class identifier
      {L"C:\\Apps\\tool.exe /s", true, false, false},      // arguments end the text
      {L"\"C:\\Apps\\tool.exe\"", true, false, false},     // ends in a quote
      {L"C:\\windows\\system32\\msiexec.exe /x", true, true, false},
      {L"C:\\Apps\\MsiExec.exe", true, false, true},       // the exemption is case-sensitive
      {L"rundll32 shell.dll", true, true, true},
      {L"C:\\RUNDLL32.EXE", true, false, true},
      {L"C:\\drivers\\x.sys", true, false, false},
      {L"C:\\a.lnk", true, false, false},
      {L"exe", false, false, false},                       // shorter than a type
      {L"", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << ToUtf8(c.text));
    EXPECT_EQ(IsSinglePlainPath(c.text), c.single_plain);
    EXPECT_EQ(IsExemptProgram(c.text), c.exempt);
    EXPECT_EQ(HasKnownFileType(c.text), c.known_type);
  }
  // Each entry of kKnownFileTypes, appended to a path, must count as known, so the table and the
  // predicate cannot drift apart.
  for (const wchar_t* type : kKnownFileTypes) EXPECT_TRUE(HasKnownFileType(std::wstring(L"C:\\x") + type));
}

// The fixture supplies files(), env(), context and errors from CheckerTest.
class PathRulesTest : public CheckerTest {};

TEST_F(PathRulesTest, DriveColonIsLookedForAfterExpansion) {
  struct Case {
    const wchar_t* text;
    bool has_colon;
  };
  const Case cases[] = {
      {L"C:\\Apps\\tool.exe", true},
      {L"%SystemRoot%\\system32\\x.dll", true},
      {L"\\SystemRoot\\System32\\drivers\\x.sys", true},
      {L"\\SYSTEMROOT\\x.dll", true},
      {L"arial.ttf", false},
      {L"12345", false},
      {L"%OrvaneNoSuchVariable%\\x.dll", false},
      {L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << ToUtf8(c.text));
    // Variables and a leading \SystemRoot, in any case, are expanded before the colon is looked
    // for. An unknown variable stays as written, so that text has no colon.
    EXPECT_EQ(HasDriveColon(files(), c.text), c.has_colon);
  }
}

TEST_F(PathRulesTest, OnlyMissingSinglePathsOfKnownTypeAreReported) {
  // tool.exe exists in the scratch folder, so its upper-case spelling must also count as present.
  const std::wstring dir = env().Scratch() + L"\\refs";
  env().MakeFile(dir + L"\\tool.exe");
  // Kernel-style paths are tested where they really lie.
  const std::wstring windows = ExpandPath(files(), L"%SystemRoot%");
  // The DLL is planted in the real Windows folder so that \SystemRoot and %SystemRoot% paths
  // resolve to an existing file.
  const std::wstring present_dll = windows + L"\\system32\\orvane-present.dll";
  env().MakeFile(present_dll);
  // Found or not by the platform, a path this long counts as missing.
  const std::wstring long_path = dir + L"\\" + std::wstring(250, L'a') + L".exe";
  env().MakeFile(long_path);

  struct Case {
    std::wstring text;
    bool reported;
  };
  const Case cases[] = {
      {dir + L"\\tool.exe", false},
      {dir + L"\\TOOL.EXE", false},
      {dir + L"\\gone.exe", true},
      {dir + L"\\gone.exe -run", false},
      {L"\"" + dir + L"\\gone.exe\"", false},
      {dir + L"\\gone.sys", false},
      {dir + L"\\sub.d\\gone.dll", false},
      {dir + L"\\MsiExec.exe", true},
      {dir + L"\\msiexec.exe", false},
      {L"C:\\windows\\system32\\rundll32.exe shell32.dll,Control_RunDLL", false},
      {L"gone.dll", false},
      {L"%SystemRoot%\\system32\\orvane-gone.dll", true},
      {L"\\SystemRoot\\System32\\drivers\\orvane-gone.sys", false},
      {L"\\SystemRoot\\System32\\orvane-present.dll", false},
      {L"\\systemroot\\system32\\orvane-present.dll", false},
      {L"\\SystemRoot\\System32\\orvane-gone.dll", true},
      {L"\\??\\" + dir + L"\\tool.exe", false},
      {L"\\??\\" + dir + L"\\gone.exe", true},
      {long_path, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << ToUtf8(c.text));
    // Begin and Clear run for every case so that Count sees only this case's problem, filed in
    // section 4.
    Begin(kHkeyLocalMachine, 4);
    errors.Clear();
    CRegistryItem item;
    item.RootKeyName = L"HKEY_LOCAL_MACHINE";
    item.SubKey = L"Key";
    item.ValueName = L"Name";
    item.ValueData = c.text;
    CheckValuePath(context, files(), item, c.text);
    ASSERT_EQ(errors.Count(), c.reported ? 1u : 0u);
    if (!c.reported) continue;
    const CError& e = errors.At(0);
    // The reason has two blanks between the value path and "contains", and the test pins that text
    // exactly.
    EXPECT_EQ(e.Reason, L"The value in HKEY_LOCAL_MACHINE\\Key\\Name  contains an invalid path " + c.text);
    EXPECT_EQ(e.ErrorTitle, L"The file is missing or invalid.");
    EXPECT_EQ(e.FilePath, c.text);  // as read, not expanded
    EXPECT_EQ(e.ErrorType, 1);
    EXPECT_EQ(e.Section, 4);
  }
  // The planted DLL is removed by hand because it lies in the Windows folder, not in the scratch
  // folder.
  errors.Clear();
  files().RemoveFile(present_dll);
}

// Unlike CheckValuePath, this reports every text, even an empty one or one with no extension,
// except rundll32 and lower-case msiexec.exe. "C:\MsiExec.EXE" is reported.
TEST_F(PathRulesTest, MruValuesAreReportedUnlessExempt) {
  Begin(kHkeyCurrentUser, 12);
  for (const wchar_t* text : {L"notepad", L"C:\\docs\\letter.txt", L"", L"rundll32 x.dll,Run",
                              L"C:\\msiexec.exe /i a.msi", L"C:\\MsiExec.EXE"}) {
    CRegistryItem item;
    ReportMruValue(context, files(), item, text);
  }
  std::vector<std::wstring> reported;
  for (const CError& e : Problems()) reported.push_back(e.FilePath);
  EXPECT_EQ(reported, (std::vector<std::wstring>{L"notepad", L"C:\\docs\\letter.txt", L"", L"C:\\MsiExec.EXE"}));
}

}  // namespace orvane_test
