// Which program an uninstall command starts, and the uninstall manager's presses, against
// in-memory files, registry and processes.
#include <gtest/gtest.h>

#include "base/text.h"
#include "base/utf16.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_processes.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_shell.h"
#include "platform/memory/memory_system.h"
#include "support/fixtures.h"
#include "tools/command_program.h"
#include "tools/uninstaller_run.h"
#include "ui/logic/uninstall_window.h"

namespace orvane_test {
using namespace orvane;

namespace {

// The folders a bare program name is looked up in, in this order: MsiExec.exe exists only in the
// first and regedit.exe only in the second, so the table below exercises both steps of the search.
const std::vector<std::wstring> kSearch = {L"C:\\windows\\system32", L"C:\\windows"};

// Fills the in-memory disk with the programs, the folder and the decoys that every command line in
// this file is resolved against, and returns the same object it was given.
MemoryFiles& Disk(MemoryFiles& files) {
  files.AddFile(L"C:\\Program Files\\Tool\\uninst.exe");
  // The Foo uninstaller is the program the "Foo" registry entry resolves to in the press test.
  files.AddFile(L"C:\\Program Files\\Foo\\uninst.exe");
  files.AddFile(L"C:\\Program Files\\Case\\u.exe");
  files.AddFile(L"C:\\Tools\\remove.exe");
  files.AddFile(L"C:\\Apps\\u.exe");
  // A folder whose name looks like a program, so resolution must require a file and not just an
  // existing path ("C:\Tools\My.App /S" finds nothing).
  files.AddFolder(L"C:\\Tools\\My.App");
  // Stored in lower case, yet "MsiExec.exe" must find it and keep the typed spelling, so name
  // matching ignores case.
  files.AddFile(L"C:\\windows\\system32\\msiexec.exe");
  files.AddFile(L"C:\\windows\\regedit.exe");
  // Where an unquoted "C:\Program Files\..." or "C:\Tools ..." would lead the system first.
  files.AddFile(L"C:\\Program.exe");
  // The longest existing "<prefix>.exe" for "C:\Program Files\Tool box /S", and a decoy that must
  // not be chosen for "C:\Program Files\Tool Kit\gone.exe /S".
  files.AddFile(L"C:\\Program Files\\Tool.exe");
  return files;
}

}  // namespace

// Each row is resolved against the same disk and search folders; a null application means the row
// must report not found.
TEST(CommandProgram, FindsTheFileTheCommandMeans) {
  MemoryFiles files;
  Disk(files);
  const struct {
    const wchar_t* line;
    const wchar_t* application;  // nullptr: nothing is found
    // Text after the program; leading blanks are dropped but trailing ones are kept, as in "/S
    // /norestart ".
    const wchar_t* arguments;
  } cases[] = {
      // Quoted: the quoted text, whatever follows.
      {L"\"C:\\Program Files\\Tool\\uninst.exe\" /S", L"C:\\Program Files\\Tool\\uninst.exe", L"/S"},
      {L"\"C:\\Program Files\\Tool\\uninst.exe\"/S", L"C:\\Program Files\\Tool\\uninst.exe", L"/S"},
      {L"\"C:\\Program Files\\Tool\\uninst\" /S", L"C:\\Program Files\\Tool\\uninst.exe", L"/S"},
      {L"\"C:\\Program Files\\Tool\\gone.exe\" /S", nullptr, nullptr},
      // Unquoted with spaces: the longest part that is a file, not "C:\Program.exe".
      {L"C:\\Program Files\\Tool\\uninst.exe /S", L"C:\\Program Files\\Tool\\uninst.exe", L"/S"},
      {L"C:\\Program Files\\Tool\\uninst.exe", L"C:\\Program Files\\Tool\\uninst.exe", L""},
      {L"  C:\\Program Files\\Tool\\uninst.exe\t/S /norestart ", L"C:\\Program Files\\Tool\\uninst.exe",
       L"/S /norestart "},
      {L"C:\\Program Files\\Tool\\uninst /S", L"C:\\Program Files\\Tool\\uninst.exe", L"/S"},
      {L"C:\\Program Files\\Tool\\uninst.exe /log C:\\Program Files\\Tool\\log.txt",
       L"C:\\Program Files\\Tool\\uninst.exe", L"/log C:\\Program Files\\Tool\\log.txt"},
      {L"C:\\Apps\\u.exe quiet.exe", L"C:\\Apps\\u.exe", L"quiet.exe"},
      // The uninstaller is gone: the decoys where the system would look first stay unstarted.
      {L"C:\\Program Files\\Tool\\gone.exe /S", nullptr, nullptr},
      {L"C:\\Program Files\\Tool Kit\\gone.exe /S", nullptr, nullptr},
      // A folder is not a program; a relative path depends on the current folder.
      {L"C:\\Tools\\My.App /S", nullptr, nullptr},
      {L"Tool\\uninst.exe /S", nullptr, nullptr},
      {L"uninst.exe /S", nullptr, nullptr},
      {L"", nullptr, nullptr},
      {L"   ", nullptr, nullptr},
      // A bare name: the system folder, then the Windows folder.
      {L"MsiExec.exe /x{ABC} /qf", L"C:\\windows\\system32\\MsiExec.exe", L"/x{ABC} /qf"},
      {L"msiexec /x{ABC}", L"C:\\windows\\system32\\msiexec.exe", L"/x{ABC}"},
      {L"\"regedit.exe\" /s x.reg", L"C:\\windows\\regedit.exe", L"/s x.reg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    // A fresh resolution per row; FindCommandProgram reads the files object but is not expected to
    // change it.
    const CommandProgram program = FindCommandProgram(files, c.line, kSearch);
    if (!c.application) {
      // On an unexpected find, the message shows which path was wrongly taken.
      EXPECT_FALSE(program.found) << ToUtf8(program.application);
      continue;
    }
    ASSERT_TRUE(program.found);
    EXPECT_EQ(program.application, c.application);
    EXPECT_EQ(program.arguments, c.arguments);
    const std::wstring quoted = L"\"" + std::wstring(c.application) + L"\"";
    EXPECT_EQ(program.command_line, *c.arguments ? quoted + L" " + c.arguments : quoted);
  }
}

// Trace: "C:\Program Files\Tool box /S" and "C:\Program Files\Tool box" do not exist even with
// ".exe" added, but "C:\Program Files\Tool" plus ".exe" does, so the rest, "box /S", becomes the
// arguments and the shorter "C:\Program" is never tried.
TEST(CommandProgram, WithoutAnExtensionTheLongestExistingPartWins) {
  MemoryFiles files;
  Disk(files);
  // No part names a program by its extension: the system's own reading, longest first.
  CommandProgram program = FindCommandProgram(files, L"C:\\Program Files\\Tool box /S", kSearch);
  ASSERT_TRUE(program.found);
  EXPECT_EQ(program.application, L"C:\\Program Files\\Tool.exe");
  EXPECT_EQ(program.arguments, L"box /S");
}

// Builds one disk, registry and set of shell folders per test, then points ports at these members;
// ports keeps only their addresses, so a test may swap one port for its own object.
class UninstallPress : public ::testing::Test {
 protected:
  UninstallPress() {
    Disk(files);
    // The shell reports these folders; the installer command "MsiExec.exe ..." in the presses
    // below is resolved to the system32 copy through them.
    shell.SetSpecialFolder(0x0025, L"C:\\windows\\system32");
    shell.SetSpecialFolder(kCsidlWindows, L"C:\\windows");
    RegFile fixture;
    std::wstring error;
    // A fixture that does not parse is reported with the parser's own message.
    EXPECT_TRUE(ParseRegFile(FixtureBytes("uninstall_programs.reg"), &fixture, &error)) << ToUtf8(error);
    ApplyRegFile(registry, fixture);
    ports.registry = &registry;
    ports.files = &files;
    ports.shell = &shell;
    ports.processes = &processes;
    ports.system = &system;
  }
  // Exact, case-sensitive match on the listed name; a miss records a failure and returns -1, which
  // Uninstall treats as no selection.
  int RowOf(const CUninstallRows& rows, const std::wstring& name) {
    for (std::size_t i = 0; i < rows.Rows().size(); ++i)
      if (rows.Rows()[i].name == name) return static_cast<int>(i);
    ADD_FAILURE() << ToUtf8(name) << " is not listed";
    return -1;
  }

  MemoryFiles files;
  MemoryShell shell;
  MemoryRegistry registry;
  MemoryProcesses processes;
  MemorySystem system;
  // Holds pointers to the members above, which must outlive every use of ports.
  Ports ports;
};

TEST_F(UninstallPress, StartsTheResolvedProgramAndSaysItIsRemoved) {
  UninstallManager manager(ports);
  CUninstallRows rows(manager);
  // Uninstall takes row indexes, so the rows must be loaded first; RowOf searches only what Reload
  // read.
  rows.Reload();
  CUninstallRows::Press press = rows.Uninstall(RowOf(rows, L"Foo"), nullptr);
  EXPECT_EQ(press.message, kUninstallRemoved);
  // After a removed outcome the rows are read again, unlike the per-user case at the end of this
  // file.
  EXPECT_TRUE(press.reloaded);
  ASSERT_EQ(processes.Starts().size(), 1u);
  EXPECT_EQ(processes.Starts()[0].application, L"C:\\Program Files\\Foo\\uninst.exe");
  // The start gets the resolved path in quotes, in the same form FindCommandProgram builds.
  EXPECT_EQ(processes.Starts()[0].command_line, L"\"C:\\Program Files\\Foo\\uninst.exe\" /S");

  // A product without an uninstall command is removed by the installer, by its product code.
  press = rows.Uninstall(RowOf(rows, L"Msi Package"), nullptr);
  EXPECT_EQ(press.message, kUninstallRemoved);
  ASSERT_EQ(processes.Starts().size(), 2u);
  // run.command_line keeps the command as built from the product code, while the process start
  // gets the resolved, quoted path.
  EXPECT_EQ(press.run.command_line, L"MsiExec.exe /x{0A1B2C3D-0RVA-4E57-0000-000000000004} /qf");
  EXPECT_EQ(processes.Starts()[1].application, L"C:\\windows\\system32\\MsiExec.exe");
  EXPECT_EQ(processes.Starts()[1].command_line,
            L"\"C:\\windows\\system32\\MsiExec.exe\" /x{0A1B2C3D-0RVA-4E57-0000-000000000004} /qf");
}

TEST_F(UninstallPress, AMissingProgramOrNoSelectionStartsNothing) {
  UninstallManager manager(ports);
  CUninstallRows rows(manager);
  rows.Reload();
  // Both -1 and one past the last row count as no selection, so no bounds check is needed by the
  // caller.
  CUninstallRows::Press press = rows.Uninstall(-1, nullptr);
  EXPECT_EQ(press.message, kUninstallNoSelection);
  press = rows.Uninstall(static_cast<int>(rows.Rows().size()), nullptr);
  EXPECT_EQ(press.message, kUninstallNoSelection);

  // "alpha user app" (a per-user entry) names an uninstaller that is not on the disk.
  press = rows.Uninstall(RowOf(rows, L"alpha user app"), nullptr);
  // A missing uninstaller leaves the list as it is, and the message ends with the command the
  // entry names.
  EXPECT_EQ(press.run.outcome, UninstallOutcome::ProgramMissing);
  EXPECT_FALSE(press.reloaded);
  EXPECT_EQ(press.message,
            L"The program that uninstalls the selected application was not found, so nothing has been started:\n"
            L"C:\\Users\\tester\\AppData\\Local\\Alpha\\Update.exe --uninstall");
  EXPECT_TRUE(processes.Starts().empty());
  // Neither the direct start nor the start through the desktop shell is tried.
  EXPECT_TRUE(processes.DesktopUserStarts().empty());

  // The system refuses to start it.
  processes.FailStart(L"C:\\Tools\\remove.exe", 5);
  press = rows.Uninstall(RowOf(rows, L"OrvaneTool"), nullptr);
  EXPECT_EQ(press.run.outcome, UninstallOutcome::NotStarted);
  EXPECT_EQ(press.run.error, 5u);
  EXPECT_EQ(press.message, kUninstallNotRun);
  EXPECT_FALSE(press.reloaded);
}

// A program that ends after a number of waits.
class SlowPrograms : public ProcessPort {
 public:
  explicit SlowPrograms(int waits) : waits_(waits) {}
  std::vector<RunningProcess> Running() override { return {}; }
  // Nothing is listed and nothing can be ended; only Start and StartAsDesktopUser matter here.
  bool End(std::uint32_t) override { return false; }
  std::unique_ptr<StartedProgram> Start(const ProgramStart&, std::uint32_t* error) override {
    *error = 0;
    class Program : public StartedProgram {
     public:
      explicit Program(SlowPrograms& owner) : owner_(owner) {}
      bool WaitForEnd(std::uint32_t ms) override {
        owner_.waited_ms.push_back(ms);
        // The count lives on the owner, so the owner must outlive the program and all programs
        // started from one port share it.
        return static_cast<int>(owner_.waited_ms.size()) > owner_.waits_;
      }
      // Fixed so the test can see the exit code passed through unchanged.
      std::uint32_t ExitCode() override { return 3; }

     private:
      SlowPrograms& owner_;
    };
    return std::make_unique<Program>(*this);
  }
  UserStart StartAsDesktopUser(const std::wstring&, const std::wstring&, std::uint32_t*) override {
    // Always reports no desktop shell, so only the direct start is ever taken.
    return UserStart::kNoDesktopShell;
  }
  std::vector<std::uint32_t> waited_ms;

 private:
  int waits_;
};

TEST_F(UninstallPress, WaitsInSlicesUntilTheUninstallerHasEnded) {
  SlowPrograms slow(5);
  // Replaces the fixture's in-memory processes for this test only.
  ports.processes = &slow;
  int between = 0;
  UninstallProgram tool;
  tool.root_name = L"HKEY_LOCAL_MACHINE";
  tool.uninstall = L"C:\\Tools\\remove.exe";
  // "C:\Tools\remove.exe" is on the disk, so the program starts; the callback runs once after each
  // wait that ends with the program still running, which gives 5 calls for 6 waits.
  UninstallRun run = RunUninstaller(ports, tool, [&] { ++between; });
  EXPECT_EQ(run.outcome, UninstallOutcome::Ended);
  EXPECT_EQ(run.exit_code, 3u);
  EXPECT_EQ(between, 5);
  ASSERT_EQ(slow.waited_ms.size(), 6u);
  // Every wait uses the same slice length, with no longer or shorter first wait.
  for (std::uint32_t ms : slow.waited_ms) EXPECT_EQ(ms, kUninstallWaitSliceMs);

  // No command and no key name: nothing to run.
  EXPECT_EQ(RunUninstaller(ports, UninstallProgram{}, nullptr).outcome, UninstallOutcome::NoCommand);
  // No command shares the not-run message with a refused start.
  EXPECT_EQ(UninstallMessage(RunUninstaller(ports, UninstallProgram{}, nullptr)), kUninstallNotRun);
}

// Network places are always refused; a per-user entry started while elevated goes through the
// desktop user, and every other case starts as the caller.
TEST(UninstallStart, RulesByEntryRightsAndPlace) {
  const struct {
    bool per_user, elevated, on_network;
    UninstallStartWay way;
  } cases[] = {
      {false, true, false, UninstallStartWay::kAsCaller},
      {false, false, false, UninstallStartWay::kAsCaller},
      {true, true, false, UninstallStartWay::kAsDesktopUser},
      {true, false, false, UninstallStartWay::kAsCaller},
      {false, true, true, UninstallStartWay::kRefused},
      {false, false, true, UninstallStartWay::kRefused},
      {true, true, true, UninstallStartWay::kRefused},
      {true, false, true, UninstallStartWay::kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "per user " << c.per_user << ", elevated " << c.elevated << ", network "
                                    << c.on_network);
    EXPECT_EQ(ChooseUninstallStart(c.per_user, c.elevated, c.on_network), c.way);
  }
  UninstallProgram entry;
  // An empty root counts as per-user, as HKEY_CURRENT_USER and HKEY_USERS do; only
  // HKEY_LOCAL_MACHINE is checked as machine-wide.
  for (const wchar_t* root : {L"HKEY_CURRENT_USER", L"", L"HKEY_USERS"}) {
    entry.root_name = root;
    EXPECT_TRUE(IsPerUserEntry(entry)) << ToUtf8(root);
  }
  entry.root_name = L"HKEY_LOCAL_MACHINE";
  EXPECT_FALSE(IsPerUserEntry(entry));
}

// One uninstall per case, against a disk with local programs, a mapped network drive N:, a
// share, and local folders that are links to N: and to a local drive.
TEST(UninstallStart, EachEntryStartsAsItsRootAndPlaceAllow) {
  // kByUs means a direct start in processes.Starts(); kAsUser means one asked of the desktop shell
  // in DesktopUserStarts().
  enum Started { kNothing, kByUs, kAsUser };
  const struct {
    const char* name;
    const wchar_t* root;
    const wchar_t* command;
    bool elevated;
    UserStart desktop;  // what a start through the desktop's shell gives
    UninstallOutcome outcome;
    Started started;
    const wchar_t* application;  // what was started, or asked of the shell
  } cases[] = {
      {"machine-wide, local", L"HKEY_LOCAL_MACHINE", L"C:\\Apps\\u.exe /S", true, UserStart::kStarted,
       UninstallOutcome::Ended, kByUs, L"C:\\Apps\\u.exe"},
      {"per-user, elevated", L"HKEY_CURRENT_USER", L"C:\\Apps\\u.exe /S", true, UserStart::kStarted,
       UninstallOutcome::StartedAsUser, kAsUser, L"C:\\Apps\\u.exe"},
      {"per-user, elevated, no desktop shell", L"HKEY_CURRENT_USER", L"C:\\Apps\\u.exe /S", true,
       UserStart::kNoDesktopShell, UninstallOutcome::NoUserShell, kNothing, L"C:\\Apps\\u.exe"},
      {"per-user, elevated, the shell refuses", L"HKEY_CURRENT_USER", L"C:\\Apps\\u.exe /S", true,
       UserStart::kFailed, UninstallOutcome::NotStarted, kNothing, L"C:\\Apps\\u.exe"},
      {"per-user, not elevated", L"HKEY_CURRENT_USER", L"C:\\Apps\\u.exe /S", false, UserStart::kNoDesktopShell,
       UninstallOutcome::Ended, kByUs, L"C:\\Apps\\u.exe"},
      {"per-user installer package", L"HKEY_CURRENT_USER", nullptr, true, UserStart::kStarted,
       UninstallOutcome::StartedAsUser, kAsUser, L"C:\\windows\\system32\\msiexec.exe"},
      {"machine-wide, mapped network drive", L"HKEY_LOCAL_MACHINE", L"N:\\Tools\\un.exe /S", true,
       UserStart::kStarted, UninstallOutcome::OnNetwork, kNothing, nullptr},
      {"machine-wide, network drive in lower case", L"HKEY_LOCAL_MACHINE", L"n:\\Tools\\un.exe /S", true,
       UserStart::kStarted, UninstallOutcome::OnNetwork, kNothing, nullptr},
      {"per-user, mapped network drive", L"HKEY_CURRENT_USER", L"\"N:\\Tools\\un.exe\" /S", true,
       UserStart::kStarted, UninstallOutcome::OnNetwork, kNothing, nullptr},
      {"per-user, not elevated, network drive", L"HKEY_CURRENT_USER", L"N:\\Tools\\un.exe", false,
       UserStart::kStarted, UninstallOutcome::OnNetwork, kNothing, nullptr},
      {"machine-wide, share", L"HKEY_LOCAL_MACHINE", L"\\\\server\\share\\un.exe /S", true, UserStart::kStarted,
       UninstallOutcome::OnNetwork, kNothing, nullptr},
      {"per-user, share", L"HKEY_CURRENT_USER", L"\\\\server\\share\\un.exe /S", true, UserStart::kStarted,
       UninstallOutcome::OnNetwork, kNothing, nullptr},
      {"machine-wide, local folder linked to the network drive", L"HKEY_LOCAL_MACHINE",
       L"C:\\Linked\\un.exe /S", true, UserStart::kStarted, UninstallOutcome::OnNetwork, kNothing, nullptr},
      {"machine-wide, local folder linked to a local drive", L"HKEY_LOCAL_MACHINE", L"C:\\Local\\un.exe /S", true,
       UserStart::kStarted, UninstallOutcome::Ended, kByUs, L"C:\\Local\\un.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything is rebuilt per case so that starts recorded in one case never show up in the
    // next.
    MemoryFiles files;
    Disk(files);
    files.AddFile(L"N:\\Tools\\un.exe");
    files.AddFile(L"D:\\Tools\\un.exe");
    files.AddFile(L"\\\\server\\share\\un.exe");
    files.AddLink(L"C:\\Linked", L"N:\\Tools");
    files.AddLink(L"C:\\Local", L"D:\\Tools");
    MemoryShell shell;
    shell.SetSpecialFolder(0x0025, L"C:\\windows\\system32");
    MemoryProcesses processes;
    processes.SetDesktopUserStart(c.desktop, c.desktop == UserStart::kFailed ? 0x80004005u : 0u);
    MemorySystem system;
    system.SetElevated(c.elevated);
    // N is the only network drive; "n:" in lower case must be caught as well.
    system.AddNetworkDrive(L'N');
    Ports ports;
    ports.files = &files;
    ports.shell = &shell;
    ports.processes = &processes;
    // No registry port: the entry is handed to RunUninstaller directly.
    ports.system = &system;

    UninstallProgram entry;
    entry.root_name = c.root;
    // Used as the product code when there is no command, giving "/x" plus this key plus " /qf".
    entry.key_name = L"{0A1B2C3D-0RVA-4E57-0000-000000000009}";
    // A null command leaves uninstall empty, which selects the installer-package path.
    if (c.command) entry.uninstall = c.command;
    const UninstallRun run = RunUninstaller(ports, entry, nullptr);
    EXPECT_EQ(run.outcome, c.outcome);
    const auto starts = processes.Starts();
    const auto user_starts = processes.DesktopUserStarts();
    // A per-user entry is never started by this elevated process, whatever else happens.
    if (c.elevated && IsPerUserEntry(entry)) {
      EXPECT_TRUE(starts.empty());
    }
    switch (c.started) {
      case kNothing:
        EXPECT_TRUE(starts.empty());
        // Only a start the shell was asked for and refused or could not take is recorded.
        if (c.outcome == UninstallOutcome::OnNetwork) {
          EXPECT_TRUE(user_starts.empty());
        }
        break;
      case kByUs:
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_TRUE(user_starts.empty());
        // Compared without case, since the expected path may differ in case from the resolved one.
        EXPECT_TRUE(EqualsNoCase(starts[0].application, c.application)) << ToUtf8(starts[0].application);
        break;
      case kAsUser:
        EXPECT_TRUE(starts.empty());
        ASSERT_EQ(user_starts.size(), 1u);
        EXPECT_TRUE(EqualsNoCase(user_starts[0].application, c.application)) << ToUtf8(user_starts[0].application);
        // The shell gets the arguments apart from the program: "/S" from the command, or the built
        // product-code arguments.
        EXPECT_EQ(user_starts[0].arguments, c.command ? L"/S" : L"/x" + entry.key_name + L" /qf");
        break;
    }
    if (c.outcome == UninstallOutcome::NotStarted) {
      EXPECT_EQ(run.error, 0x80004005u);
    }
    // The messages that send the user elsewhere name the command.
    const std::wstring message = UninstallMessage(run);
    if (c.outcome == UninstallOutcome::NoUserShell || c.outcome == UninstallOutcome::OnNetwork) {
      // Checks that the message ends with the run's command line.
      EXPECT_EQ(message.substr(message.size() - run.command_line.size()), run.command_line);
    }
  }
}

// With the system port left unset, nothing is started by either way and the run reports
// NotStarted.
TEST(UninstallStart, WithoutTheSystemPortNothingStarts) {
  MemoryFiles files;
  Disk(files);
  MemoryShell shell;
  MemoryProcesses processes;
  Ports ports;
  ports.files = &files;
  ports.shell = &shell;
  ports.processes = &processes;
  UninstallProgram entry;
  entry.root_name = L"HKEY_LOCAL_MACHINE";
  entry.uninstall = L"C:\\Apps\\u.exe";
  EXPECT_EQ(RunUninstaller(ports, entry, nullptr).outcome, UninstallOutcome::NotStarted);
  EXPECT_TRUE(processes.Starts().empty());
  EXPECT_TRUE(processes.DesktopUserStarts().empty());
}

TEST_F(UninstallPress, APerUserEntryIsStartedAsTheUserAndTheListStays) {
  // The per-user uninstaller now exists, unlike in the missing-program test.
  files.AddFile(L"C:\\Users\\tester\\AppData\\Local\\Alpha\\Update.exe");
  UninstallManager manager(ports);
  CUninstallRows rows(manager);
  rows.Reload();
  // Kept to show that the rows are not read again after a start as the user.
  const std::size_t listed = rows.Rows().size();
  CUninstallRows::Press press = rows.Uninstall(RowOf(rows, L"alpha user app"), nullptr);
  EXPECT_EQ(press.run.outcome, UninstallOutcome::StartedAsUser);
  EXPECT_EQ(press.message, kUninstallStartedAsUser);
  // Still running as far as anyone knows: the list is read again when the window opens next.
  EXPECT_FALSE(press.reloaded);
  EXPECT_EQ(rows.Rows().size(), listed);
  EXPECT_TRUE(processes.Starts().empty());
  ASSERT_EQ(processes.DesktopUserStarts().size(), 1u);
  EXPECT_EQ(processes.DesktopUserStarts()[0].application, L"C:\\Users\\tester\\AppData\\Local\\Alpha\\Update.exe");
  // The shell gets the arguments apart from the program path.
  EXPECT_EQ(processes.DesktopUserStarts()[0].arguments, L"--uninstall");

  // Called with only the result, unlike the per-case calls in the table test.
  processes.SetDesktopUserStart(UserStart::kNoDesktopShell);
  press = rows.Uninstall(RowOf(rows, L"alpha user app"), nullptr);
  // With no desktop shell, the message is the needs-user-account text followed directly by the
  // command.
  EXPECT_EQ(press.message, std::wstring(kUninstallNeedsUserAccount) +
                               L"C:\\Users\\tester\\AppData\\Local\\Alpha\\Update.exe --uninstall");
  // A missing desktop shell does not fall back to a direct start by this process.
  EXPECT_TRUE(processes.Starts().empty());
}

}  // namespace orvane_test
