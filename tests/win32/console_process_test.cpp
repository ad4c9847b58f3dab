// orvane-cli as a process with the real adapters: a scan, repair and restore round trip
// leaves the registry and the files as they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine.h"
#include "support/reg_file.h"
#include "repair/backup_set_list.h"
#include "support/fixtures.h"
#include "support/repair_fixture.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Runs orvane-cli (beside this program) with the arguments; returns its exit status and
// standard output.
int RunCli(const std::wstring& arguments, std::string* out) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe = std::wstring(self).substr(0, std::wstring(self).find_last_of(L'\\')) + L"\\orvane-cli.exe";
  std::wstring command = L"\"" + exe + L"\" " + arguments;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return -1;
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = write_end;
  si.hStdError = write_end;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  BOOL started = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                nullptr, &si, &pi);
  CloseHandle(write_end);
  if (!started) {
    CloseHandle(read_end);
    return -1;
  }
  out->clear();
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) out->append(buffer, got);
  CloseHandle(read_end);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(pi.hProcess, &status);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(status);
}

// The first word of each line of "orvane-cli backups": the set names.
std::vector<std::wstring> SetNames(const std::string& listing) {
  std::vector<std::wstring> names;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line))
    if (!line.empty() && line != "No backups." && line.find(' ') != std::string::npos)
      names.push_back(FromUtf8(line.substr(0, line.find(' '))));
  return names;
}

}  // namespace

class CliProcessTest : public RepairTest {
 protected:
  // Restores every set through orvane-cli; returns how many there were.
  int RestoreAll() {
    std::string out;
    EXPECT_GE(RunCli(L"backups", &out), 0);
    std::vector<std::wstring> names = SetNames(out);
    for (const std::wstring& name : names) {
      EXPECT_EQ(RunCli(L"restore " + name, &out), 0) << out;
      EXPECT_EQ(out, ToUtf8(kRestoreDone) + "\n");
    }
    EXPECT_EQ(RunCli(L"backups", &out), 0) << out;
    return static_cast<int>(names.size());
  }
};

// What this build's scan finds in the prefix: repaired by orvane-cli, then restored by it. The
// privacy sections (recycle bin, browsers) are left out: what they remove is not kept. So is the
// temporary-files section: it lists the URL cache's index, which this test process holds open
// once the URL-cache tests have used WinINet.
TEST_F(CliProcessTest, ScanRepairRestoreThroughTheConsoleToolLeavesThePrefixAsItWas) {
  SectionFlags flags{};
  for (int i = 0; i <= 14; ++i) flags[i] = true;
  engine().Scan().Start(flags, observer);
  engine().Scan().Wait();
  struct Seen {
    CError problem;
    std::pair<std::uint32_t, std::vector<std::uint8_t>> value;
    bool key = false;
    std::string file;
  };
  std::vector<Seen> before;
  for (std::size_t i = 0; i < engine().ScanList().Count(); ++i) {
    const CError p = engine().ScanList().At(i);
    RegistryKey key;
    before.push_back(Seen{p, ValueAt(p.Item.RootKey, p.Item.SubKey, p.Item.ValueName),
                          key.Open(reg(), p.Item.RootKey, p.Item.SubKey, RegAccess::Read) == kOk,
                          p.ErrorType == 0 ? FileText(p.FilePath) : ""});
  }
  std::printf("[ round trip ] this build's scan of sections 0-14 finds %zu problems\n", before.size());

  std::string out;
  int status = RunCli(L"repair --sections 0-14", &out);
  EXPECT_EQ(status, before.empty() ? 0 : 1) << out;
  RestoreAll();
  for (const Seen& seen : before) {
    const CError& p = seen.problem;
    if (p.ErrorType == 0) {
      EXPECT_EQ(FileText(p.FilePath), seen.file) << ToUtf8(p.FilePath);
    }
    if (p.ErrorType == 1) {
      EXPECT_EQ(ValueAt(p.Item.RootKey, p.Item.SubKey, p.Item.ValueName), seen.value) << ToUtf8(p.Item.SubKey);
    }
    RegistryKey key;
    if (p.ErrorType == 2) {
      EXPECT_EQ(key.Open(reg(), p.Item.RootKey, p.Item.SubKey, RegAccess::Read) == kOk, seen.key);
    }
  }
}

// Sets written by a repair in this process, listed and restored by orvane-cli.
TEST_F(CliProcessTest, SetsOfARepairAreListedAndRestoredByTheConsoleTool) {
  SetText(L"Run", L"C:\\gone\\run.exe");
  SetText(L"Expand", L"%WinDir%\\gone.dll", kRegExpandSz);
  MakeKey(kKey + L"\\Empty");
  env().MakeFile(Dir() + L"\\temp\\a\\x.tmp", "x");
  env().MakeFile(Dir() + L"\\links\\old.lnk", "lnk");
  auto run = Value(L"Run"), expand = Value(L"Expand");
  Repair({ValueProblem(4, L"Run", L"C:\\gone\\run.exe"), ValueProblem(2, L"Expand", L"%WinDir%\\gone.dll", kRegExpandSz),
          KeyProblem(7, kKey + L"\\Empty"), FileProblem(15, Dir() + L"\\temp\\a\\x.tmp"),
          FileProblem(11, Dir() + L"\\links\\old.lnk")});
  ASSERT_EQ(Outcome().repaired, 5);
  ASSERT_EQ(Value(L"Run").first, 0u);

  std::string out;
  ASSERT_EQ(RunCli(L"backups --json", &out), 1) << out;
  EXPECT_NE(out.find("\"name\": \"20130521_143200_Repair\", \"kind\": \"Repair and cleaning\""),
            std::string::npos) << out;
  EXPECT_EQ(RestoreAll(), 1) << "the run's three sets are one row";
  EXPECT_EQ(Value(L"Run"), run);
  EXPECT_EQ(Value(L"Expand"), expand);
  EXPECT_TRUE(KeyExists(kKey + L"\\Empty"));
  EXPECT_EQ(FileText(Dir() + L"\\temp\\a\\x.tmp"), "x");
  EXPECT_EQ(FileText(Dir() + L"\\links\\old.lnk"), "lnk");
}

// "orvane-cli report" as a process: a scan of the planted application paths, its page where the
// caller asked, the path on standard output, and the exit status of a scan.
TEST_F(CliProcessTest, TheConsoleToolWritesTheReportOfItsScan) {
  RegistrySeeder seeder(reg());
  seeder.Apply("registry_sections.reg");
  const std::wstring page = Dir() + L"\\r\u00e9port.html";
  std::string out;
  // Application paths only: a scan of shortcuts would start the shell's desktop process from
  // the tool, which would inherit the tool's output and keep the pipe open.
  EXPECT_EQ(RunCli(L"report --sections 1 --out \"" + page + L"\"", &out), 1) << out;
  EXPECT_EQ(out, ToUtf8(page) + "\n");
  const std::string text = FileText(page);
  EXPECT_EQ(text.rfind(" \t<!DOCTYPE html PUBLIC", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find("App Paths\\orvanegone.exe"), std::string::npos) << "the planted problems are listed";
  EXPECT_EQ(RunCli(L"report --out", &out), 2);
}

}  // namespace orvane_test
