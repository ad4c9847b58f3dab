// The uninstall manager against the real registry and processes: a planted machine-wide
// program whose uninstaller (a stand-in that records its command line and who started it)
// sits in a folder whose name has a space, started through the manager's logic and through
// its window, a planted program whose uninstaller is gone, and a planted per-user program,
// whose uninstaller the elevated test never starts itself.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/text.h"
#include "base/utf16.h"
#include "platform/memory/test_clock.h"
#include "support/fixtures.h"
#include "support/test_env.h"
#include "support/window_driver.h"
#include "tools/command_program.h"
#include "tools/uninstaller_run.h"
#include "ui/logic/main_window_layout.h"
#include "ui/logic/uninstall_window.h"
#include "ui/windows/main_window.h"

namespace orvane_test {
using namespace orvane;

namespace {

constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

class UninstallManagerTest : public ::testing::Test {
 protected:
  UninstallManagerTest() : env(TestEnv::Get()) {
    env.Reset();
    folder = env.Scratch() + L"\\Tool Box";
    env.MakeFolder(folder);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring probe = self;
    // Erasing after the last backslash keeps the backslash, leaving the folder of the running test
    // program, where the probe is expected to sit.
    probe.erase(probe.rfind(L'\\') + 1);
    probe += L"uninstall_probe.exe";
    // The uninstaller is copied into a folder whose name has a space, so its command only reaches
    // it when the path is quoted; FALSE lets the copy replace a file left by an earlier run.
    EXPECT_TRUE(CopyFileW(probe.c_str(), (folder + L"\\uninst.exe").c_str(), FALSE)) << ToUtf8(probe);
    // Where the unquoted command would lead the system first.
    EXPECT_TRUE(CopyFileW(probe.c_str(), (env.Scratch() + L"\\Tool.exe").c_str(), FALSE));
    user_folder = env.Scratch() + L"\\User Box";
    env.MakeFolder(user_folder);
    EXPECT_TRUE(CopyFileW(probe.c_str(), (user_folder + L"\\uninst.exe").c_str(), FALSE));
    // Two machine-wide entries and one per-user entry are planted; gone.exe is never copied, so
    // the second entry names a program that does not exist.
    Plant(kHkeyLocalMachine, L"OrvaneProbe", L"Orvane Probe Tool", folder + L"\\uninst.exe /S --from-orvane");
    Plant(kHkeyLocalMachine, L"OrvaneProbeGone", L"Orvane Gone Tool", folder + L"\\gone.exe /S");
    Plant(kHkeyCurrentUser, L"OrvaneUserProbe", L"Orvane User Tool", user_folder + L"\\uninst.exe /S --user");
  }
  // The window is destroyed before the planted keys are deleted and the environment is reset.
  ~UninstallManagerTest() override {
    window.reset();
    for (const wchar_t* key : {L"OrvaneProbe", L"OrvaneProbeGone"})
      DeleteKeyTree(env.registry(), kHkeyLocalMachine, std::wstring(kUninstallKey) + key);
    DeleteKeyTree(env.registry(), kHkeyCurrentUser, std::wstring(kUninstallKey) + L"OrvaneUserProbe");
    env.Reset();
  }
  // Writes one uninstall key under the given root with a DisplayName and an UninstallString, both
  // REG_SZ, through the environment's registry.
  void Plant(RegKeyHandle root, const wchar_t* key, const wchar_t* name, const std::wstring& command) {
    RegFile file;
    RegFileKey k;
    k.root = root;
    k.path = std::wstring(kUninstallKey) + key;
    k.values.push_back({L"DisplayName", false, kRegSz, EncodeUtf16le(name, true)});
    k.values.push_back({L"UninstallString", false, kRegSz, EncodeUtf16le(command, true)});
    file.keys.push_back(k);
    ApplyRegFile(env.registry(), file);
  }
  // The probe writes its markers into its own folder, so reading one folder tells which copy ran;
  // an unreadable file reads as "(none)".
  std::wstring Marker(const std::wstring& in_folder, const wchar_t* name = L"probe-ran.txt") {
    std::vector<std::uint8_t> bytes;
    if (env.files().ReadFile(in_folder + L"\\" + name, &bytes) != kOk) return L"(none)";
    return DecodeUtf16le(bytes.data(), bytes.size());
  }
  // The marker of a program that runs on its own: waits up to ten seconds for it.
  std::wstring AwaitMarker(const std::wstring& in_folder) {
    // 200 tries with 50 ms between them make the ten seconds; an empty read is retried like a
    // missing file.
    for (int i = 0; i < 200; ++i) {
      const std::wstring text = Marker(in_folder);
      if (text != L"(none)" && !text.empty()) return text;
      Sleep(50);
    }
    return L"(none)";
  }
  // Only the file name is kept, because the probe's parent marker is compared against a bare
  // program name.
  static std::wstring OwnFileName() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path = self;
    return path.substr(path.rfind(L'\\') + 1);
  }
  // Returns the index of the first row with that display name, or -1, which the tests reject with
  // ASSERT_GE.
  static int RowNamed(const CUninstallRows& rows, const std::wstring& name) {
    for (std::size_t i = 0; i < rows.Rows().size(); ++i)
      if (rows.Rows()[i].name == name) return static_cast<int>(i);
    return -1;
  }

  TestEnv& env;
  std::wstring folder;
  std::wstring user_folder;
  RecordingPrompts prompts;
  NoPacing no_pacing;
  std::unique_ptr<CScanDialog> window;
};

}  // namespace

TEST_F(UninstallManagerTest, StartsThePlantedUninstallerWithItsArguments) {
  TestClock clock;
  const Ports ports = env.Install(clock);
  UninstallManager manager(ports);
  CUninstallRows rows(manager);
  rows.Reload();
  const int probe = RowNamed(rows, L"Orvane Probe Tool");
  ASSERT_GE(probe, 0);
  int waits = 0;
  CUninstallRows::Press press = rows.Uninstall(probe, [&] { ++waits; });
  // 42 is the probe's exit code, so Ended with 42 shows that the manager waited for the planted
  // uninstaller itself.
  EXPECT_EQ(press.run.outcome, UninstallOutcome::Ended);
  EXPECT_EQ(press.run.exit_code, 42u);
  EXPECT_EQ(press.message, kUninstallRemoved);
  EXPECT_TRUE(press.reloaded);
  // The manager quoted the path that has the space and passed the arguments through unchanged.
  EXPECT_EQ(Marker(folder), L"\"" + folder + L"\\uninst.exe\" /S --from-orvane");
  // A machine-wide entry's uninstaller is this process's own child.
  EXPECT_TRUE(EqualsNoCase(Marker(folder, L"probe-parent.txt"), OwnFileName())) << ToUtf8(Marker(folder, L"probe-parent.txt"));
  // Tool.exe would write its marker in the scratch folder, so "(none)" there means the unquoted
  // reading was never started.
  EXPECT_EQ(Marker(env.Scratch()), L"(none)") << "the decoy at the first space ran";

  const int gone = RowNamed(rows, L"Orvane Gone Tool");
  ASSERT_GE(gone, 0);
  // A null wait callback is accepted; the missing program is reported before anything is started.
  press = rows.Uninstall(gone, nullptr);
  EXPECT_EQ(press.run.outcome, UninstallOutcome::ProgramMissing);
  EXPECT_EQ(press.message,
            L"The program that uninstalls the selected application was not found, so nothing has been started:\n" +
                folder + L"\\gone.exe /S");
  EXPECT_EQ(Marker(env.Scratch()), L"(none)");
}

// The test runs elevated (Wine's one token always is). The per-user entry's uninstaller is
// started by the desktop's shell, in the shell's process, never as this process's child; the
// press returns at once, without waiting for it.
TEST_F(UninstallManagerTest, APerUserUninstallerIsStartedByTheDesktopShellNotByUs) {
  TestClock clock;
  const Ports ports = env.Install(clock);
  // Precondition: the per-user path is only taken when the test process is elevated.
  ASSERT_TRUE(ports.system->IsElevated());
  UninstallManager manager(ports);
  CUninstallRows rows(manager);
  rows.Reload();
  const int user_row = RowNamed(rows, L"Orvane User Tool");
  ASSERT_GE(user_row, 0);
  EXPECT_EQ(rows.Rows()[static_cast<std::size_t>(user_row)].root_name, L"HKEY_CURRENT_USER");
  CUninstallRows::Press press = rows.Uninstall(user_row, nullptr);
  ASSERT_EQ(press.run.outcome, UninstallOutcome::StartedAsUser) << ToUtf8(press.message);
  EXPECT_EQ(press.message, kUninstallStartedAsUser);
  // The press returns before the uninstaller ends, so the rows are not reloaded.
  EXPECT_FALSE(press.reloaded);
  const std::wstring ran = AwaitMarker(user_folder);
  ASSERT_NE(ran, L"(none)") << "the shell did not start the uninstaller";
  EXPECT_NE(ran.find(L"uninst.exe"), std::wstring::npos) << ToUtf8(ran);
  EXPECT_NE(ran.find(L"/S --user"), std::wstring::npos) << ToUtf8(ran);
  const std::wstring parent = Marker(user_folder, L"probe-parent.txt");
  // The parent must be the shell, not the elevated test process.
  EXPECT_FALSE(EqualsNoCase(parent, OwnFileName())) << "started by the elevated test itself";
  EXPECT_TRUE(EqualsNoCase(parent, L"explorer.exe")) << ToUtf8(parent);
}

TEST_F(UninstallManagerTest, TheInstallerIsFoundInTheSystemFolder) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  // FindCommandProgram splits the bare program name from its arguments and looks it up in the
  // search folders; the arguments are compared exactly.
  const CommandProgram msi = FindCommandProgram(env.files(), L"MsiExec.exe /x{0A1B2C3D-0RVA-4E57-0000-000000000004} /qf",
                                                ProgramSearchFolders(env.shell()));
  ASSERT_TRUE(msi.found);
  // The comparison ignores case, because the system folder's path may differ in case from the name
  // in the command.
  EXPECT_TRUE(EqualsNoCase(msi.application, std::wstring(system) + L"\\MsiExec.exe")) << ToUtf8(msi.application);
  EXPECT_EQ(msi.arguments, L"/x{0A1B2C3D-0RVA-4E57-0000-000000000004} /qf");
}

TEST_F(UninstallManagerTest, TheWindowListsAndUninstallsTheSelectedProgram) {
  MainWindowOptions options;
  options.pacing = &no_pacing;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  window = std::make_unique<CScanDialog>(options);
  ASSERT_TRUE(window->Create());
  Pump(window->hwnd(), 200);
  HWND uninstall_button = GetDlgItem(window->hwnd(), main_ids::kUninstall);
  EXPECT_TRUE(IsWindowEnabled(uninstall_button));
  Click(uninstall_button);
  CManageUninstallDialog& manager = window->Uninstall();
  ASSERT_TRUE(manager.IsOpen());
  EXPECT_EQ(TextOf(manager.hwnd()), L"Manage Windows Uninstall");
  // While the manager is open, the main window stays disabled beneath it.
  EXPECT_FALSE(IsWindowEnabled(window->hwnd()));
  Pump(manager.hwnd(), 200);

  // The rows in name order, the data columns one pixel wide.
  CReportList& list = manager.List();
  ASSERT_EQ(list.RowCount(), static_cast<int>(manager.Rows().Rows().size()));
  // Neighbouring rows are compared without regard to case, which checks the name order one pair at
  // a time.
  for (int row = 1; row < list.RowCount(); ++row)
    EXPECT_LE(CompareNoCase(list.Text(row - 1, 0), list.Text(row, 0)), 0) << row;
  // Sizes are never cut: the longest one fits its column with the list's margins.
  const int size_width = static_cast<int>(SendMessageW(list.hwnd(), LVM_GETCOLUMNWIDTH, kUninstallSizeColumn, 0));
  // 10238976 is 9999 × 1024, so this gives the size text with four digits before the point.
  const std::wstring widest = UninstallSizeText(L"10238976");  // "9999.00 MB"
  EXPECT_LE(SendMessageW(list.hwnd(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(widest.c_str())) + 12,
            size_width);
  // Every column from the first hidden one up to column 5 is exactly one pixel wide.
  for (int column = kFirstHiddenUninstallColumn; column < 6; ++column)
    EXPECT_EQ(SendMessageW(list.hwnd(), LVM_GETCOLUMNWIDTH, column, 0), 1) << column;
  // Dragging the divider of a data column is refused; the shown columns may be widened.
  HWND header = reinterpret_cast<HWND>(SendMessageW(list.hwnd(), LVM_GETHEADER, 0, 0));
  NMHEADERW drag{};
  drag.hdr.hwndFrom = header;
  drag.hdr.code = HDN_BEGINTRACKW;
  drag.iItem = 4;
  // Returning TRUE to HDN_BEGINTRACK stops the header from tracking, so dragging data column 4 is
  // refused.
  EXPECT_EQ(SendMessageW(manager.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drag)), TRUE);
  drag.iItem = 1;
  // FALSE lets the header track, so column 1, a shown column, can be widened.
  EXPECT_EQ(SendMessageW(manager.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drag)), FALSE);
  // Column 5 is widened directly, then HDN_ENDTRACK is sent; the check below expects the window to
  // set it back to one pixel.
  SendMessageW(list.hwnd(), LVM_SETCOLUMNWIDTH, 5, 80);
  drag.hdr.code = HDN_ENDTRACKW;
  SendMessageW(manager.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drag));
  Pump(manager.hwnd(), 100);
  EXPECT_EQ(SendMessageW(list.hwnd(), LVM_GETCOLUMNWIDTH, 5, 0), 1);

  HWND press = GetDlgItem(manager.hwnd(), uninstall_ids::kUninstall);
  // Selecting -1 leaves no row selected, so the press must only prompt.
  list.Select(-1);
  Click(press);
  ASSERT_FALSE(prompts.shown.empty());
  EXPECT_EQ(prompts.shown.back(), kUninstallNoSelection);

  auto row_named = [&](const std::wstring& name) {
    for (int row = 0; row < list.RowCount(); ++row)
      if (list.Text(row, 0) == name) return row;
    return -1;
  };
  const int probe = row_named(L"Orvane Probe Tool");
  ASSERT_GE(probe, 0);
  // Column 4 holds the raw uninstall command and column 3 the key name under the Uninstall key.
  EXPECT_EQ(list.Text(probe, 4), folder + L"\\uninst.exe /S --from-orvane");
  EXPECT_EQ(list.Text(probe, 3), L"OrvaneProbe");
  list.Select(probe);
  Click(press);
  EXPECT_EQ(prompts.shown.back(), kUninstallRemoved);
  EXPECT_EQ(Marker(folder), L"\"" + folder + L"\\uninst.exe\" /S --from-orvane");
  EXPECT_EQ(Marker(env.Scratch()), L"(none)");

  const int gone = row_named(L"Orvane Gone Tool");
  ASSERT_GE(gone, 0);
  list.Select(gone);
  Click(press);
  EXPECT_EQ(prompts.shown.back(),
            L"The program that uninstalls the selected application was not found, so nothing has been started:\n" +
                folder + L"\\gone.exe /S");
  EXPECT_EQ(Marker(env.Scratch()), L"(none)");

  // The per-user program: started by the desktop's shell, and the window says so.
  const int user_row = row_named(L"Orvane User Tool");
  ASSERT_GE(user_row, 0);
  list.Select(user_row);
  Click(press);
  EXPECT_EQ(prompts.shown.back(), kUninstallStartedAsUser);
  EXPECT_NE(AwaitMarker(user_folder), L"(none)");

  // Closing the manager enables the main window again.
  Click(GetDlgItem(manager.hwnd(), uninstall_ids::kClose));
  EXPECT_FALSE(manager.IsOpen());
  EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
}

}  // namespace orvane_test
