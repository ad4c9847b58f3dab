// Which program an uninstall command starts, and the uninstall manager's presses, against
// in-memory files, registry and processes.
#include <gtest/gtest.h>

#include "base/utf16.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_processes.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_shell.h"
#include "support/fixtures.h"
#include "tools/command_program.h"
#include "tools/uninstaller_run.h"
#include "ui/logic/uninstall_window.h"

namespace orvane_test {
using namespace orvane;

namespace {

const std::vector<std::wstring> kSearch = {L"C:\\windows\\system32", L"C:\\windows"};

MemoryFiles& Disk(MemoryFiles& files) {
  files.AddFile(L"C:\\Program Files\\Tool\\uninst.exe");
  files.AddFile(L"C:\\Program Files\\Foo\\uninst.exe");
  files.AddFile(L"C:\\Program Files\\Case\\u.exe");
  files.AddFile(L"C:\\Tools\\remove.exe");
  files.AddFile(L"C:\\Apps\\u.exe");
  files.AddFolder(L"C:\\Tools\\My.App");
  files.AddFile(L"C:\\windows\\system32\\msiexec.exe");
  files.AddFile(L"C:\\windows\\regedit.exe");
  // Where an unquoted "C:\Program Files\..." or "C:\Tools ..." would lead the system first.
  files.AddFile(L"C:\\Program.exe");
  files.AddFile(L"C:\\Program Files\\Tool.exe");
  return files;
}

}  // namespace

TEST(CommandProgram, FindsTheFileTheCommandMeans) {
  MemoryFiles files;
  Disk(files);
  const struct {
    const wchar_t* line;
    const wchar_t* application;  // nullptr: nothing is found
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
    const CommandProgram program = FindCommandProgram(files, c.line, kSearch);
    if (!c.application) {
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

TEST(CommandProgram, WithoutAnExtensionTheLongestExistingPartWins) {
  MemoryFiles files;
  Disk(files);
  // No part names a program by its extension: the system's own reading, longest first.
  CommandProgram program = FindCommandProgram(files, L"C:\\Program Files\\Tool box /S", kSearch);
  ASSERT_TRUE(program.found);
  EXPECT_EQ(program.application, L"C:\\Program Files\\Tool.exe");
  EXPECT_EQ(program.arguments, L"box /S");
}

class UninstallPress : public ::testing::Test {
 protected:
  UninstallPress() {
    Disk(files);
    shell.SetSpecialFolder(0x0025, L"C:\\windows\\system32");
    shell.SetSpecialFolder(kCsidlWindows, L"C:\\windows");
    RegFile fixture;
    std::wstring error;
    EXPECT_TRUE(ParseRegFile(FixtureBytes("uninstall_programs.reg"), &fixture, &error)) << ToUtf8(error);
    ApplyRegFile(registry, fixture);
    ports.registry = &registry;
    ports.files = &files;
    ports.shell = &shell;
    ports.processes = &processes;
  }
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
  Ports ports;
};

TEST_F(UninstallPress, StartsTheResolvedProgramAndSaysItIsRemoved) {
  CUninstallRows rows(ports);
  rows.Reload();
  CUninstallRows::Press press = rows.Uninstall(RowOf(rows, L"Foo"), nullptr);
  EXPECT_EQ(press.message, kUninstallRemoved);
  EXPECT_TRUE(press.reloaded);
  ASSERT_EQ(processes.Starts().size(), 1u);
  EXPECT_EQ(processes.Starts()[0].application, L"C:\\Program Files\\Foo\\uninst.exe");
  EXPECT_EQ(processes.Starts()[0].command_line, L"\"C:\\Program Files\\Foo\\uninst.exe\" /S");

  // A product without an uninstall command is removed by the installer, by its product code.
  press = rows.Uninstall(RowOf(rows, L"Msi Package"), nullptr);
  EXPECT_EQ(press.message, kUninstallRemoved);
  ASSERT_EQ(processes.Starts().size(), 2u);
  EXPECT_EQ(press.run.command_line, L"MsiExec.exe /x{0A1B2C3D-0RVA-4E57-0000-000000000004} /qf");
  EXPECT_EQ(processes.Starts()[1].application, L"C:\\windows\\system32\\MsiExec.exe");
  EXPECT_EQ(processes.Starts()[1].command_line,
            L"\"C:\\windows\\system32\\MsiExec.exe\" /x{0A1B2C3D-0RVA-4E57-0000-000000000004} /qf");
}

TEST_F(UninstallPress, AMissingProgramOrNoSelectionStartsNothing) {
  CUninstallRows rows(ports);
  rows.Reload();
  CUninstallRows::Press press = rows.Uninstall(-1, nullptr);
  EXPECT_EQ(press.message, kUninstallNoSelection);
  press = rows.Uninstall(static_cast<int>(rows.Rows().size()), nullptr);
  EXPECT_EQ(press.message, kUninstallNoSelection);

  // "alpha user app" names an uninstaller that is not on the disk.
  press = rows.Uninstall(RowOf(rows, L"alpha user app"), nullptr);
  EXPECT_EQ(press.run.outcome, UninstallOutcome::ProgramMissing);
  EXPECT_FALSE(press.reloaded);
  EXPECT_EQ(press.message,
            L"The program that uninstalls the selected application was not found, so nothing has been started:\n"
            L"C:\\Users\\tester\\AppData\\Local\\Alpha\\Update.exe --uninstall");
  EXPECT_TRUE(processes.Starts().empty());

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
  bool End(std::uint32_t) override { return false; }
  std::unique_ptr<StartedProgram> Start(const ProgramStart&, std::uint32_t* error) override {
    *error = 0;
    class Program : public StartedProgram {
     public:
      explicit Program(SlowPrograms& owner) : owner_(owner) {}
      bool WaitForEnd(std::uint32_t ms) override {
        owner_.waited_ms.push_back(ms);
        return static_cast<int>(owner_.waited_ms.size()) > owner_.waits_;
      }
      std::uint32_t ExitCode() override { return 3; }

     private:
      SlowPrograms& owner_;
    };
    return std::make_unique<Program>(*this);
  }
  std::vector<std::uint32_t> waited_ms;

 private:
  int waits_;
};

TEST_F(UninstallPress, WaitsInSlicesUntilTheUninstallerHasEnded) {
  SlowPrograms slow(5);
  ports.processes = &slow;
  int between = 0;
  UninstallProgram tool;
  tool.uninstall = L"C:\\Tools\\remove.exe";
  UninstallRun run = RunUninstaller(ports, tool, [&] { ++between; });
  EXPECT_EQ(run.outcome, UninstallOutcome::Ended);
  EXPECT_EQ(run.exit_code, 3u);
  EXPECT_EQ(between, 5);
  ASSERT_EQ(slow.waited_ms.size(), 6u);
  for (std::uint32_t ms : slow.waited_ms) EXPECT_EQ(ms, kUninstallWaitSliceMs);

  // No command and no key name: nothing to run.
  EXPECT_EQ(RunUninstaller(ports, UninstallProgram{}, nullptr).outcome, UninstallOutcome::NoCommand);
  EXPECT_EQ(UninstallMessage(RunUninstaller(ports, UninstallProgram{}, nullptr)), kUninstallNotRun);
}

}  // namespace orvane_test
