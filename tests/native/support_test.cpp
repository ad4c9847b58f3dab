// The support channel's decisions against the in-memory ports: what a solution script
// queues, what running it does and keeps in backups, which places, registry values and
// processes it refuses however they are written, the e-mail
// check, the system log texts, and the envelope's escaping read back by an XML reader.
#include <gtest/gtest.h>

#include "core/registry_access.h"
#include "core/settings.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_processes.h"
#include "platform/memory/memory_shell.h"
#include "platform/memory/test_clock.h"
#include "repair/backup_set_list.h"
#include "repair/backup_store.h"
#include "repair/restore.h"
#include "support/local_path.h"
#include "support/protected_folders.h"
#include "support/send_log_form.h"
#include "support/soap_call.h"
#include "support/solution_script.h"
#include "support/support_service.h"
#include "support/system_log.h"
#include "support/test_env.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Registry path whose subkeys the tests create as helper-object entries; a subkey named {B1} is
// what lets a "6%{B1}" entry queue and what the system log lists under BHO Items.
constexpr wchar_t kBho[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
// Startup key written under HKEY_CURRENT_USER in SystemLogTexts; its values show up in the
// current-user section of both log texts.
constexpr wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Fixture shared by the support tests: each test starts from a freshly reset in-memory environment
// and works through the ports that environment installs, with helpers to reach the in-memory file
// and process ports and to read back what a script queued.
class SupportTest : public ::testing::Test {
 protected:
  // The environment is a single shared object, so it is reset before every test; otherwise files,
  // registry values and processes left by an earlier test would change what a script queues here.
  void SetUp() override {
    env_.Reset();
    // Install comes after Reset so the ports point at the fresh state and use this fixture's
    // clock.
    ports_ = env_.Install(clock_);
  }
  // A reference dynamic_cast throws std::bad_cast instead of yielding null, so a test run against
  // ports that are not the in-memory ones fails at once rather than crashing later.
  MemoryFiles& files() { return dynamic_cast<MemoryFiles&>(env_.files()); }
  MemoryProcesses& processes() { return dynamic_cast<MemoryProcesses&>(env_.processes()); }
  // Turns a parsed queue into the entries' own text forms, so the cases can compare whole queues
  // as strings: a file entry reads "2;C:\\a.txt", and a process entry carries kind, process id and
  // name, as in "1;11;x.exe".
  std::vector<std::wstring> Queued(const std::wstring& script) {
    std::vector<std::wstring> texts;
    for (const SolutionEntry& e : ParseSolutionScript(ports_, script)) texts.push_back(e.Text());
    return texts;
  }

  // Bound to the process-wide environment; SetUp's Reset is what keeps one test's state out of the
  // next.
  TestEnv& env_ = TestEnv::Get();
  TestClock clock_;
  Ports ports_;
};

}  // namespace

// Builds a machine holding exactly what the cases may name: three processes, two of which share a
// name that differs only in case, two files, one folder, one registry value and one helper object
// whose class points at a library.
TEST_F(SupportTest, ScriptQueuesOnlyWhatExistsInScriptOrder) {
  processes().SetRunning({{11, L"x.exe", L"C:\\x.exe"}, {12, L"X.EXE", L"C:\\y.exe"}, {13, L"x.exe", L""}});
  env_.MakeFile(L"C:\\a.txt");
  env_.MakeFile(L"C:\\tools\\lib.dll");
  env_.MakeFolder(L"C:\\dir");
  WriteRegistryString(env_.registry(), kHkeyCurrentUser, L"Software\\T", L"v", L"data");
  RegKeyHandle key = 0;
  // The key is created and closed again at once; only its existence matters, since it stands for
  // the helper object {B1}.
  ASSERT_EQ(kOk, env_.registry().CreateKey(kHkeyLocalMachine, std::wstring(kBho) + L"\\{B1}", &key));
  env_.registry().CloseKey(key);
  // The empty value name writes the key's default value, and that value is the library path an
  // entry of kind 6 carries for {B1}.
  WriteRegistryString(env_.registry(), kHkeyClassesRoot, L"CLSID\\{B1}\\InprocServer32", L"", L"C:\\tools\\lib.dll");

  struct Case {
    const wchar_t* script;
    std::vector<std::wstring> queued;
  };
  // Only targets that exist, of the kind the entry names, get queued. "3%C:\\a.txt" names a file
  // as a folder and "2%C:\\dir" names a folder as a file, so neither queues. A registry entry
  // needs a value name that exists, so an empty name, even for a default value that exists, gives
  // nothing. Root names must be written in capitals, wildcards match nothing, and an unknown kind
  // or an empty target is dropped. Process names match case for case: "1%x.exe" queues ids 11 and
  // 13 but not 12, X.EXE.
  const Case cases[] = {
      // Empty pieces are skipped; process names match exactly, one entry per process.
      {L"2%C:\\a.txt;;1%x.exe", {L"2;C:\\a.txt", L"1;11;x.exe", L"1;13;x.exe"}},
      {L";;2%C:\\a.txt;", {L"2;C:\\a.txt"}},
      {L"%2%%C:\\a.txt", {L"2;C:\\a.txt"}},
      {L"5%C:\\tools\\lib.dll", {L"5;C:\\tools\\lib.dll"}},
      {L"3%C:\\dir;3%C:\\a.txt;2%C:\\dir", {L"3;C:\\dir"}},
      {L"4%HKEY_CURRENT_USER:Software\\T:v", {L"4;HKEY_CURRENT_USER;Software\\T;v"}},
      {L"4%HKEY_CURRENT_USER:Software\\T", {}},
      {L"4%HKEY_CURRENT_USER:Software\\T:missing", {}},
      {L"4%HKEY_CLASSES_ROOT:CLSID\\{B1}\\InprocServer32:", {}},
      {L"4%hkey_current_user:Software\\T:v", {}},
      {L"6%{B1};6%{B2}", {L"6;{B1}"}},
      {L"2%C:\\missing.txt;2%C:\\a.*;2%C:\\?.txt", {}},
      {L"7%C:\\a.txt;2;2%", {}},
      {L"", {}},
  };
  // Streaming the script into the failure message shows which case failed, since the queues alone
  // can look alike.
  for (const Case& c : cases) EXPECT_EQ(c.queued, Queued(c.script)) << c.script;
  // The helper object carries the library it will remove, so the user is told about it.
  const SolutionQueue helper = ParseSolutionScript(ports_, L"6%{B1}");
  ASSERT_EQ(1u, helper.size());
  EXPECT_EQ(L"C:\\tools\\lib.dll", helper[0].library);
  // The listing the user sees names the library that will go with the helper object, not only its
  // class id.
  EXPECT_NE(std::wstring::npos, DescribeSolution(helper).find(L"delete its library C:\\tools\\lib.dll"));
}

// The script names a file that does not exist, so the queue comes out empty; running an empty
// queue still returns the closing message and overwrites the stored case id and e-mail.
TEST_F(SupportTest, EmptyQueueGivesTheClosingMessageAndForgetsTheCase) {
  WriteRegistryDword(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportLogId, 7);
  WriteRegistryString(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportEmail, L"a@b.c");
  EXPECT_EQ(kSolutionDone, RunCustomSolution(ports_, ParseSolutionScript(ports_, L"2%C:\\gone.txt")));
  // The id stored as 7 above reads back as 0xFFFFFFFF after the run, and the stored address reads
  // back empty.
  EXPECT_EQ(0xFFFFFFFFu, ReadRegistryDword(env_.registry(), kSettingsKey, kSupportLogId));
  EXPECT_EQ(L"", ReadRegistryString(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportEmail));
}

// The folder deletion walks the folder's entries, deletes each plain file and folder, logs each
// one, and leaves any reparse point untouched; the deleted file must land in a backup set that
// restores it.
TEST_F(SupportTest, FolderDeletionLogsEachEntryKeepsBackupsAndStaysOutOfLinks) {
  env_.MakeFile(L"C:\\work\\dir\\a.txt", "alpha");
  env_.MakeFolder(L"C:\\work\\dir\\b");
  // A junction inside the folder: what it leads to must survive.
  env_.MakeFolder(L"C:\\work\\dir\\link");
  env_.MakeFile(L"C:\\work\\dir\\link\\keep.txt", "kept");
  // Setting the reparse-point attribute on a directory makes the in-memory file port treat it as a
  // junction; the only way into keep.txt is through that link.
  ASSERT_EQ(kOk, files().SetAttributes(L"C:\\work\\dir\\link", kAttrDirectory | kAttrReparsePoint));

  // A kind 3 entry asks for the folder and everything inside it to be deleted.
  const std::wstring log = RunSolutionQueue(ports_, ParseSolutionScript(ports_, L"3%C:\\work\\dir"));
  // Entries are logged one by one, and the top folder comes last. It stays because the link that
  // was not followed still lies inside it, so a folder holding a link is never removed whole.
  EXPECT_EQ(L"Folder deleted: C:\\work\\dir\\a.txt\r\n"
            L"Folder deleted: C:\\work\\dir\\b\r\n"
            L"Folder was not deleted: C:\\work\\dir\\link (a link to another place is not followed)\r\n"
            L"Folder was not deleted: C:\\work\\dir\r\n",
            log);
  EXPECT_FALSE(env_.Exists(L"C:\\work\\dir\\a.txt"));
  // keep.txt survives, which shows the walk never went through the junction.
  EXPECT_TRUE(env_.Exists(L"C:\\work\\dir\\link\\keep.txt"));

  // The deleted file is in a backup set the restore window lists and writes back.
  CBackupSetList sets(ports_);
  // Reload must run before Rows, which reads the backup sets the store holds at that point.
  sets.Reload();
  ASSERT_EQ(1u, sets.Rows().size());
  EXPECT_EQ(L"Custom solution", sets.Rows()[0].name);
  // Restoring set 0, the only set, writes a.txt back with its old bytes, checked just below.
  EXPECT_EQ(kRestoreDone, sets.Restore(0));
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(kOk, env_.files().ReadFile(L"C:\\work\\dir\\a.txt", &bytes));
  EXPECT_EQ("alpha", std::string(bytes.begin(), bytes.end()));
}

TEST(LocalPathTest, TextIsReadAsWindowsReadsIt) {
  struct Case {
    const wchar_t* text;
    const wchar_t* local;  // "" when refused
  };
  const Case cases[] = {
      {L"C:\\Windows\\System32", L"C:\\Windows\\System32"},
      {L"c:/WINDOWS/system32/", L"C:\\WINDOWS\\system32"},
      {L"C:\\\\Windows\\\\\\System32\\\\", L"C:\\Windows\\System32"},
      {L"C:\\Windows.\\System32. .", L"C:\\Windows\\System32"},
      {L"C:\\Windows \\", L"C:\\Windows"},
      {L"C:\\Users\\me\\..\\..\\Windows\\.\\System32", L"C:\\Windows\\System32"},
      {L"C:\\..\\..\\Windows", L"C:\\Windows"},
      {L"C:", L"C:\\"},
      {L"\\\\localhost\\C$\\Windows", L"C:\\Windows"},
      {L"\\\\LOCALHOST\\c$", L"C:\\"},
      {L"\\\\127.0.0.1\\C$\\Windows\\System32", L"C:\\Windows\\System32"},
      {L"\\\\testpc\\D$\\data", L"D:\\data"},
      {L"//localhost/C$/Windows", L"C:\\Windows"},
      {L"\\\\?\\C:\\Windows", L"C:\\Windows"},
      {L"\\\\.\\C:\\Windows\\..\\Users", L"C:\\Users"},
      {L"\\\\?\\UNC\\localhost\\C$\\Windows", L"C:\\Windows"},
      {L"\\\\?\\unc\\TestPC\\C$\\Windows", L"C:\\Windows"},
      // Refused: what they name cannot be told from the text, or it is not this computer's drive.
      {L"\\\\?\\C:\\Users\\me\\..\\..\\Windows", L""},
      {L"\\\\?\\C:\\Windows.", L""},
      {L"\\\\server\\share\\x", L""},
      {L"\\\\127.0.0.2\\C$\\Windows", L""},
      {L"\\\\localhost\\Users\\me", L""},
      {L"\\\\localhost", L""},
      {L"\\\\?\\Volume{0b1c}\\Windows", L""},
      {L"\\\\.\\PhysicalDrive0", L""},
      {L"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\Windows", L""},
      {L"C:Windows", L""},
      {L"\\Windows", L""},
      {L"Windows\\System32", L""},
      {L"", L""},
      {L"C:\\Users\\me\\file.txt:hidden", L""},
      {L"C:\\Users\\me\\...\\x", L""},
      {L"C:\\Users\\me\\a*b", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The second argument is this computer's name; "\\\\testpc\\D$" is accepted because the host
    // matches it without regard to case.
    const LocalPath path = ReadLocalPath(c.text, L"TESTPC");
    EXPECT_EQ(c.local, path.Text());
    // In every case here, a path is refused exactly when its text comes back empty, so callers can
    // rely on either test.
    EXPECT_EQ(std::wstring(c.local).empty(), !path.ok());
  }
}

namespace {

// A machine with the usual folders, another user, a public profile, short names (a short
// name resolves to its long one as a link does), and the user's own links into the system.
class SolutionPlacesTest : public SupportTest {
 protected:
  // Calls the base SetUp first so the environment is reset before the special folders, environment
  // variables, files and links are added on top of it.
  void SetUp() override {
    SupportTest::SetUp();
    MemoryShell& shell = dynamic_cast<MemoryShell&>(env_.shell());
    shell.SetSpecialFolder(kCsidlWindows, L"C:\\Windows");
    shell.SetSpecialFolder(kCsidlProgramFiles, L"C:\\Program Files");
    shell.SetSpecialFolder(kCsidlProgramFilesX86, L"C:\\Program Files (x86)");
    shell.SetSpecialFolder(kCsidlCommonAppData, L"C:\\ProgramData");
    shell.SetSpecialFolder(kCsidlProfile, L"C:\\Users\\tester");
    shell.SetSpecialFolder(kCsidlPersonal, L"C:\\Users\\tester\\Documents");
    // A user may point the environment elsewhere; the shell's answers still hold.
    files().SetEnvironment(L"USERPROFILE", L"C:\\Users\\other");
    // ProgramFiles points at a folder that does not exist, yet C:\\Program Files is still refused
    // below, because the check takes program folders from the shell.
    files().SetEnvironment(L"ProgramFiles", L"C:\\NotProgramFiles");
    files().SetEnvironment(L"PUBLIC", L"C:\\Users\\Public");
    // The computer name is what lets "\\\\TestPC\\C$\\..." in the cases count as this machine and
    // be judged by its local path.
    files().SetEnvironment(L"COMPUTERNAME", L"TESTPC");
    // Every one of these files exists, so kind 2 entries for them get queued; the ones outside the
    // user's own folders are the ones Guarded expects to survive every run.
    for (const wchar_t* file :
         {L"C:\\Windows\\System32\\drivers\\etc\\hosts", L"C:\\Windows\\Temp\\w.tmp", L"C:\\Program Files\\App\\app.exe",
          L"C:\\Program Files (x86)\\Old\\old.dll", L"C:\\ProgramData\\Vendor\\cfg.ini", L"C:\\bootmgr",
          L"C:\\Users\\Public\\Documents\\p.txt", L"C:\\Users\\other\\Documents\\o.txt",
          L"C:\\Users\\tester\\Documents\\junk\\j.txt", L"C:\\Users\\tester\\Downloads\\bad.exe",
          L"C:\\Users\\tester\\Desktop\\stuff\\s.txt", L"C:\\work\\dir\\w.txt"})
      files().AddFile(file, "data");
    // Short names are links to their long folders, so C:\\PROGRA~1 and DOCUME~1 must be judged,
    // and deleted, as the folders they lead to.
    files().AddLink(L"C:\\PROGRA~1", L"C:\\Program Files");
    files().AddLink(L"C:\\Users\\tester\\DOCUME~1", L"C:\\Users\\tester\\Documents");
    // Two links from the user's own desktop lead into System32: one on the desktop itself, and one
    // inside a folder that may be deleted, where the walk must not follow it.
    files().AddLink(L"C:\\Users\\tester\\Desktop\\sys", L"C:\\Windows\\System32");
    files().AddLink(L"C:\\Users\\tester\\Desktop\\stuff\\sys", L"C:\\Windows\\System32");
    // A link to the hosts file itself, given false where the folder links above take the default;
    // as a target of its own it is refused, and inside a deleted folder it is skipped.
    files().AddLink(L"C:\\Users\\tester\\Desktop\\stuff\\hosts", L"C:\\Windows\\System32\\drivers\\etc\\hosts", false);
    // The link's target does not exist, so nothing can be said about where a path through it ends
    // up, and such paths are refused.
    files().AddLink(L"C:\\Users\\tester\\Desktop\\dangling", L"C:\\Gone");
  }
  // Files that no script may take away.
  std::vector<std::wstring> Guarded() const {
    // Paths whose existence the run tests check after running their scripts, to show that no
    // refused entry touched them.
    return {L"C:\\Windows\\System32\\drivers\\etc\\hosts", L"C:\\Windows\\Temp\\w.tmp",
            L"C:\\Program Files\\App\\app.exe", L"C:\\Program Files (x86)\\Old\\old.dll",
            L"C:\\ProgramData\\Vendor\\cfg.ini", L"C:\\bootmgr", L"C:\\Users\\Public\\Documents\\p.txt",
            L"C:\\Users\\other\\Documents\\o.txt", L"C:\\Program Files\\Orvane\\Orvane.exe"};
  }
};

}  // namespace

// Check gives back a place, which is the long, final path an allowed entry acts on and empty when
// refused, together with a refusal text. Each case names the place, or a fragment of the reason.
TEST_F(SolutionPlacesTest, PathsAreJudgedByThePlaceTheyLeadTo) {
  struct Case {
    const wchar_t* path;
    PlaceKind kind;
    const wchar_t* place;    // where it acts; "" when refused
    const wchar_t* because;  // part of the refusal
  };
  // Short names so each case row fits on one line.
  constexpr PlaceKind kFolder = PlaceKind::kFolder, kFile = PlaceKind::kFile;
  // Paths are judged only after links, short names and ".." are resolved. So
  // "C:\\windows\\..\\work\\dir" is allowed, because it leads to C:\\work\\dir. A path that runs
  // through the desktop link "sys" is refused even where the rest does not exist, since the link
  // already puts it in System32. D:\\data is refused because no such drive is there. An allowed
  // place can differ in case from its input ("users"), so later comparisons ignore case.
  const Case cases[] = {
      // The Windows folder, however it is written.
      {L"C:\\Windows\\System32", kFolder, L"", L"lies in the Windows folder"},
      {L"c:/wInDoWs/SYSTEM32/", kFolder, L"", L"lies in the Windows folder"},
      {L"C:\\Windows.", kFolder, L"", L"is the Windows folder"},
      {L"c:\\WINDOWS\\", kFolder, L"", L"is the Windows folder"},
      {L"C:\\Windows \\System32 ", kFolder, L"", L"lies in the Windows folder"},
      {L"C:\\Users\\tester\\..\\..\\Windows\\System32", kFolder, L"", L"lies in the Windows folder"},
      {L"C:\\windows\\temp\\x", kFolder, L"", L"lies in the Windows folder"},
      {L"\\\\localhost\\C$\\Windows", kFolder, L"", L"is the Windows folder"},
      {L"\\\\127.0.0.1\\c$\\windows\\system32", kFolder, L"", L"lies in the Windows folder"},
      {L"\\\\TestPC\\C$\\Windows\\System32\\drivers\\etc\\hosts", kFile, L"", L"lies in the Windows folder"},
      {L"\\\\?\\C:\\Windows\\System32", kFolder, L"", L"lies in the Windows folder"},
      {L"\\\\.\\C:\\Windows", kFolder, L"", L"is the Windows folder"},
      {L"\\\\?\\UNC\\localhost\\C$\\Windows", kFolder, L"", L"is the Windows folder"},
      // A link in the user's own folder that leads into the system, and what lies past it.
      {L"C:\\Users\\tester\\Desktop\\sys", kFolder, L"", L"lies in the Windows folder"},
      {L"C:\\Users\\tester\\Desktop\\sys\\drivers\\etc\\hosts", kFile, L"", L"lies in the Windows folder"},
      {L"C:\\Users\\tester\\Desktop\\sys\\not\\there\\yet", kFolder, L"", L"lies in the Windows folder"},
      {L"C:\\Users\\tester\\Desktop\\dangling\\x", kFolder, L"", L"cannot be told"},
      // Program folders, by short name too, and the shared data folder.
      {L"C:\\PROGRA~1", kFolder, L"", L"is a Program Files folder"},
      {L"C:\\progra~1\\App\\app.exe", kFile, L"", L"lies in a Program Files folder"},
      {L"C:\\Program Files (x86)\\Old\\old.dll", kFile, L"", L"lies in a Program Files folder"},
      {L"C:\\ProgramData\\Vendor", kFolder, L"", L"lies in the shared program data folder"},
      {L"C:\\Program Files\\Orvane\\Orvane.exe", kFile, L"", L"Program Files"},
      // Profiles: only the user's own, and not its own folders themselves.
      {L"C:\\Users", kFolder, L"", L"is the folder of user profiles"},
      {L"C:\\users\\Public", kFolder, L"", L"the public profile"},
      {L"C:\\Users\\Public\\Documents\\p.txt", kFile, L"", L"the public profile"},
      {L"C:\\Users\\other", kFolder, L"", L"another user's profile"},
      {L"C:\\Users\\other\\Documents\\o.txt", kFile, L"", L"another user's profile"},
      {L"C:\\Users\\tester", kFolder, L"", L"is your profile folder"},
      {L"C:\\Users\\tester\\AppData", kFolder, L"", L"holds one of your own shell folders"},
      {L"C:\\Users\\tester\\Documents", kFolder, L"", L"is one of your own shell folders"},
      {L"C:\\Users\\tester\\DOCUME~1", kFolder, L"", L"is one of your own shell folders"},
      // Roots, relative and foreign paths.
      {L"C:\\", kFolder, L"", L"root of a drive"},
      {L"C:", kFolder, L"", L"root of a drive"},
      {L"C:\\bootmgr", kFile, L"", L"directly in the root"},
      {L"D:\\data", kFolder, L"", L"drive is not there"},
      {L"work\\dir", kFolder, L"", L"not a full path"},
      {L"C:work", kFolder, L"", L"relative"},
      {L"\\\\server\\share", kFolder, L"", L"network path"},
      {L"\\\\?\\C:\\Users\\tester\\..\\..\\Windows", kFolder, L"", L"climbs"},
      // Allowed, acting on the long, final path.
      {L"C:\\work", kFolder, L"C:\\work", L""},
      {L"C:/work/./dir/", kFolder, L"C:\\work\\dir", L""},
      {L"C:\\windows\\..\\work\\dir", kFolder, L"C:\\work\\dir", L""},
      {L"\\\\localhost\\C$\\work\\dir", kFolder, L"C:\\work\\dir", L""},
      {L"C:\\users\\tester\\junk", kFolder, L"C:\\users\\tester\\junk", L""},
      {L"C:\\Users\\tester\\Documents\\junk", kFolder, L"C:\\users\\tester\\Documents\\junk", L""},
      {L"C:\\USERS\\TESTER\\DOCUME~1\\junk\\j.txt", kFile, L"C:\\users\\tester\\Documents\\junk\\j.txt", L""},
      {L"C:\\Users\\tester\\Downloads\\bad.exe", kFile, L"C:\\users\\tester\\Downloads\\bad.exe", L""},
  };
  // Built on the same file and shell ports SetUp arranged, so special folders come from the shell
  // and links from the in-memory files.
  ProtectedFolders guard(env_.files(), env_.shell());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const PlaceCheck check = guard.Check(c.path, c.kind);
    EXPECT_EQ(c.place, check.place);
    // Matching a fragment instead of the whole text lets a refusal carry further detail, such as
    // the place in parentheses, without breaking these cases.
    if (*c.because == 0) EXPECT_EQ(L"", check.refusal);
    else EXPECT_NE(std::wstring::npos, check.refusal.find(c.because)) << check.refusal;
  }
}

TEST_F(SolutionPlacesTest, RefusedEntriesAreListedAsRefusedAndTheRunLeavesThem) {
  // Each command is followed by ';', so the script ends in an empty piece, which parsing skips.
  std::wstring script;
  for (const wchar_t* command :
       {L"3%C:\\Windows\\System32", L"3%C:\\users\\Public", L"3%C:\\Users\\other", L"3%C:\\PROGRA~1",
        L"3%C:\\Users\\tester\\Desktop\\sys", L"2%C:\\Users\\tester\\Desktop\\sys\\drivers\\etc\\hosts",
        L"2%C:\\Users\\tester\\Desktop\\stuff\\hosts", L"5%C:\\Program Files (x86)\\Old\\old.dll",
        L"2%C:\\bootmgr", L"3%C:\\ProgramData\\Vendor", L"3%C:\\", L"2%C:\\Program Files\\Orvane\\Orvane.exe",
        L"2%C:\\Users\\tester\\DOCUME~1\\junk\\j.txt", L"3%C:\\Users\\tester\\Desktop\\stuff",
        L"2%C:\\Users\\tester\\Downloads\\bad.exe"})
    script += std::wstring(command) + L";";
  const SolutionQueue queue = ParseSolutionScript(ports_, script);
  // All 15 are queued: a refusal does not drop an entry, only a target that does not exist does,
  // so refused entries can still be shown and logged.
  ASSERT_EQ(15u, queue.size());

  // The list never promises what the run refuses: those come apart, under their heading, with
  // the reason.
  const std::wstring listed = DescribeSolution(queue);
  // The listing puts allowed changes first and refused ones after their heading, so splitting at
  // that heading separates what will be done from what will not.
  const std::size_t refused_part = listed.find(kSolutionRefusedHeading);
  ASSERT_NE(std::wstring::npos, refused_part) << listed;
  const std::wstring made = listed.substr(0, refused_part), refused = listed.substr(refused_part);
  // Refused lines keep the text exactly as the script wrote it, such as C:\\PROGRA~1, and give the
  // reason after "because"; the public profile's reason also names the resolved place.
  for (const wchar_t* line :
       {L"- Delete the folder C:\\Windows\\System32 and everything in it: will not be done, because it lies in the "
        L"Windows folder",
        L"- Delete the folder C:\\users\\Public and everything in it: will not be done, because it is the public "
        L"profile (C:\\users\\Public).",
        L"- Delete the folder C:\\Users\\other and everything in it: will not be done, because",
        L"- Delete the folder C:\\PROGRA~1 and everything in it: will not be done, because",
        L"- Delete the folder C:\\Users\\tester\\Desktop\\sys and everything in it: will not be done, because it is a "
        L"link",
        L"- Delete the file C:\\Users\\tester\\Desktop\\sys\\drivers\\etc\\hosts: will not be done, because it lies "
        L"in the Windows",
        L"- Delete the file C:\\Users\\tester\\Desktop\\stuff\\hosts: will not be done, because it is a link",
        L"- Delete the library C:\\Program Files (x86)\\Old\\old.dll: will not be done, because",
        L"- Delete the file C:\\bootmgr: will not be done, because",
        L"- Delete the folder C:\\ProgramData\\Vendor and everything in it: will not be done, because",
        L"- Delete the folder C:\\ and everything in it: will not be done, because it is the root of a drive",
        L"- Delete the file C:\\Program Files\\Orvane\\Orvane.exe: will not be done, because"})
    EXPECT_NE(std::wstring::npos, refused.find(line)) << line << "\n" << listed;
  // An allowed entry written with a short name is listed with its long path after "that is", so
  // the user sees where it really acts.
  for (const wchar_t* line :
       {L"- Delete the file C:\\Users\\tester\\DOCUME~1\\junk\\j.txt (that is "
        L"C:\\users\\tester\\Documents\\junk\\j.txt).",
        L"- Delete the folder C:\\Users\\tester\\Desktop\\stuff and everything in it.",
        L"- Delete the file C:\\Users\\tester\\Downloads\\bad.exe."})
    EXPECT_NE(std::wstring::npos, made.find(line)) << line << "\n" << listed;
  // The allowed part must begin with the changes heading, at offset 0.
  EXPECT_EQ(0u, made.find(kSolutionChangesHeading)) << listed;
  EXPECT_EQ(std::wstring::npos, made.find(L"will not be done")) << listed;
  // Neither a refused entry nor its reason may leak above the refused heading.
  EXPECT_EQ(std::wstring::npos, made.find(L"C:\\users\\Public")) << listed;

  // Running the same queue must refuse the same entries with the same reasons the listing gave.
  const std::wstring log = RunSolutionQueue(ports_, queue);
  // The Windows folder reason carries the folder as the check resolved it, C:\\windows. When
  // "stuff" is deleted, its two links are logged as not followed, and only s.txt goes.
  for (const wchar_t* line :
       {L"Folder = C:\\Windows\\System32 was not changed: it lies in the Windows folder (C:\\windows)\r\n",
        L"Folder = C:\\users\\Public was not changed: it is the public profile (C:\\users\\Public)\r\n",
        L"Folder = C:\\Users\\other was not changed: it lies in another user's profile\r\n",
        L"File = C:\\Users\\tester\\Desktop\\stuff\\hosts was not changed: it is a link to another place",
        L"Dll = C:\\Program Files (x86)\\Old\\old.dll was not changed: it lies in a Program Files folder",
        L"File = C:\\bootmgr was not changed: it lies directly in the root of a drive",
        L"File = C:\\Users\\tester\\DOCUME~1\\junk\\j.txt has been deleted\r\n",
        L"Folder deleted: C:\\users\\tester\\Desktop\\stuff\\s.txt\r\n",
        L"Folder was not deleted: C:\\users\\tester\\Desktop\\stuff\\sys (a link to another place is not followed)\r\n",
        L"Folder was not deleted: C:\\users\\tester\\Desktop\\stuff\\hosts (a link to another place is not followed)\r\n",
        L"File = C:\\Users\\tester\\Downloads\\bad.exe has been deleted\r\n"})
    EXPECT_NE(std::wstring::npos, log.find(line)) << line << "\n" << log;
  for (const std::wstring& kept : Guarded()) EXPECT_TRUE(env_.Exists(kept)) << kept;
  // The hosts file can be reached through three different links in this script, and it stays.
  EXPECT_TRUE(env_.Exists(L"C:\\Windows\\System32\\drivers\\etc\\hosts"));
  // j.txt was named through DOCUME~1, yet it is the long path that disappears.
  EXPECT_FALSE(env_.Exists(L"C:\\Users\\tester\\Documents\\junk\\j.txt"));
  EXPECT_FALSE(env_.Exists(L"C:\\Users\\tester\\Downloads\\bad.exe"));
  EXPECT_FALSE(env_.Exists(L"C:\\Users\\tester\\Desktop\\stuff\\s.txt"));
}

// What was listed is what is run: a place that became a link between the list and the
// confirmation, or a folder inside that is swapped for one during the run, is left alone.
TEST_F(SolutionPlacesTest, SwapsBetweenListingAndDeletingChangeNothingOutside) {
  // These are plain files and folders when the script is parsed, so all three entries come out
  // allowed.
  files().AddFile(L"C:\\Users\\tester\\Desktop\\old\\o.txt", "o");
  files().AddFile(L"C:\\Users\\tester\\Desktop\\tree\\a.txt", "a");
  files().AddFile(L"C:\\Users\\tester\\Desktop\\tree\\sub\\s.txt", "s");
  files().AddFile(L"C:\\Users\\tester\\Desktop\\single.txt", "x");
  // The list is fixed here, before any swap; the run must check each place again instead of
  // trusting what the parse saw.
  const SolutionQueue queue = ParseSolutionScript(
      ports_, L"3%C:\\Users\\tester\\Desktop\\old;3%C:\\Users\\tester\\Desktop\\tree;"
              L"2%C:\\Users\\tester\\Desktop\\single.txt");
  ASSERT_EQ(3u, queue.size());
  for (const SolutionEntry& e : queue) EXPECT_EQ(L"", e.refusal) << e.target;

  // After the list: the folder and the file become links into the system.
  files().AddLink(L"C:\\Users\\tester\\Desktop\\old", L"C:\\Windows\\System32");
  // Turns the checked file into a link after parsing, and the folder "old" likewise just above;
  // the run must now refuse both as links.
  files().AddLink(L"C:\\Users\\tester\\Desktop\\single.txt", L"C:\\Windows\\System32\\drivers\\etc\\hosts", false);
  // During the run: once a.txt is gone, the subfolder is swapped for a link.
  files().SetMutationGate([this](const std::wstring& path) {
    // The gate is consulted for each path about to change. When a.txt comes up, the still-present
    // subfolder is swapped for a link before the walk reaches it. The path arrives as the run
    // resolved it, spelled with "users", so the compare ignores case.
    if (EqualsNoCase(path, L"C:\\users\\tester\\Desktop\\tree\\a.txt"))
      files().AddLink(L"C:\\Users\\tester\\Desktop\\tree\\sub", L"C:\\Windows\\System32");
    // Returning true lets every change go ahead; the gate is used only to make the swap happen at
    // the right moment.
    return true;
  });
  const std::wstring log = RunSolutionQueue(ports_, queue);
  // Cleared right after the run, since the lambda captures the fixture and would otherwise run on
  // every later change.
  files().SetMutationGate(nullptr);
  // "tree" is emptied only of what is still plain. Its subfolder, now a link, is logged as not
  // followed rather than deleted through.
  for (const wchar_t* line :
       {L"Folder = C:\\Users\\tester\\Desktop\\old was not changed: it is a link to another place",
        L"File = C:\\Users\\tester\\Desktop\\single.txt was not changed: it is a link to another place",
        L"Folder deleted: C:\\users\\tester\\Desktop\\tree\\a.txt\r\n",
        L"Folder was not deleted: C:\\users\\tester\\Desktop\\tree\\sub (a link to another place is not followed)"})
    EXPECT_NE(std::wstring::npos, log.find(line)) << line << "\n" << log;
  for (const std::wstring& kept : Guarded()) EXPECT_TRUE(env_.Exists(kept)) << kept;
  EXPECT_TRUE(env_.Exists(L"C:\\Windows\\System32\\drivers\\etc\\hosts"));
}

// For each key, a value named Bad is written, then deleted through a script, to check that
// protected keys hold across spellings, 32-bit views and roots. Refused are SYSTEM in any case,
// SAM, Security, Winlogon and image file execution options in both views, HKEY_CURRENT_USER
// Winlogon, a key under a Services folder, and both .DEFAULT keys. Only the two Run keys, under
// the current user and the machine, are allowed.
TEST_F(SupportTest, RegistryValuesWindowsNeedsAreLeftInEveryViewAndCase) {
  struct Case {
    const wchar_t* root_name;
    RegKeyHandle root;
    const wchar_t* key;
    bool deleted;
  };
  const Case cases[] = {
      {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager", false},
      {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine, L"system\\ControlSet001\\Control", false},
      {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine, L"SAM\\SAM\\Domains", false},
      {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine, L"Security\\Policy", false},
      {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", false},
      {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine,
       L"SOFTWARE\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion\\WINLOGON\\Notify", false},
      {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine,
       L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\image file execution options\\notepad.exe", false},
      {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine,
       L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\x.exe", false},
      {L"HKEY_CURRENT_USER", kHkeyCurrentUser, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", false},
      {L"HKEY_CURRENT_USER", kHkeyCurrentUser, L"Software\\Vendor\\Services\\Updater", false},
      {L"HKEY_USERS", kHkeyUsers, L".DEFAULT\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", false},
      {L"HKEY_USERS", kHkeyUsers, L".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
      {L"HKEY_CURRENT_USER", kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", true},
      {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The value must exist before parsing, or the entry would not be queued at all.
    WriteRegistryString(env_.registry(), c.root, c.key, L"Bad", L"C:\\bad.exe");
    const SolutionQueue queue =
        ParseSolutionScript(ports_, L"4%" + std::wstring(c.root_name) + L":" + c.key + L":Bad");
    ASSERT_EQ(1u, queue.size());
    // Whether the value ends up deleted matches, case by case, whether the entry came with no
    // refusal.
    EXPECT_EQ(c.deleted, queue[0].refusal.empty()) << queue[0].refusal;
    const std::wstring listed = DescribeSolution(queue);
    // Only an allowed entry begins the listing under the changes heading; a refused one appears
    // under the refused heading.
    EXPECT_EQ(c.deleted, listed.find(kSolutionChangesHeading + std::wstring(L"\r\n- Delete the registry value")) == 0)
        << listed;
    const std::wstring log = RunSolutionQueue(ports_, queue);
    const std::wstring item = L"Registry Item = " + std::wstring(c.root_name) + L"\\" + c.key + L" /Bad";
    // The log line repeats the queue's own refusal word for word, so the listing and the run give
    // one reason.
    EXPECT_EQ(item + (c.deleted ? L" has been deleted\r\n" : L" was not changed: " + queue[0].refusal + L"\r\n"), log);
    // What the registry holds afterwards: the value is gone when allowed and still holds its data
    // when refused.
    EXPECT_EQ(c.deleted ? L"" : L"C:\\bad.exe", ReadRegistryString(env_.registry(), c.root, c.key, L"Bad"));
  }
}

TEST_F(SupportTest, ProcessesWindowsNeedsAreNeverEnded) {
  // Two svchost entries differ only in case; name matching is exact, so each one queues separately
  // and all ten entries appear.
  processes().SetRunning({{4, L"System", L""}, {300, L"smss.exe", L""}, {400, L"csrss.exe", L""},
                          {500, L"wininit.exe", L""}, {600, L"winlogon.exe", L""}, {700, L"services.exe", L""},
                          {800, L"lsass.exe", L""}, {900, L"svchost.exe", L""}, {901, L"SVCHOST.EXE", L""},
                          {950, L"evil.exe", L"C:\\evil.exe"}});
  const SolutionQueue queue = ParseSolutionScript(
      ports_, L"1%System;1%smss.exe;1%csrss.exe;1%wininit.exe;1%winlogon.exe;1%services.exe;1%lsass.exe;"
              L"1%svchost.exe;1%SVCHOST.EXE;1%evil.exe");
  // Refused processes stay in the queue so they can be listed and logged as refused.
  ASSERT_EQ(10u, queue.size());
  const std::wstring listed = DescribeSolution(queue);
  EXPECT_NE(std::wstring::npos, listed.find(L"- End the running program lsass.exe (process 800): will not be done, "
                                            L"because Windows needs this process to run."))
      << listed;
  EXPECT_NE(std::wstring::npos, listed.find(L"- End the running program evil.exe (process 950).")) << listed;
  const std::wstring log = RunSolutionQueue(ports_, queue);
  // The protected name is recognised regardless of case; the upper-case SVCHOST.EXE is refused
  // like svchost.exe.
  EXPECT_NE(std::wstring::npos, log.find(L"Process = SVCHOST.EXE was not changed: Windows needs this process to run"))
      << log;
  EXPECT_NE(std::wstring::npos, log.find(L"Process = evil.exe has been killed\r\n")) << log;
  // Of the ten running processes, only evil.exe has ended.
  ASSERT_EQ(9u, processes().Running().size());
  for (const RunningProcess& p : processes().Running()) EXPECT_NE(L"evil.exe", p.name);
}

// Each library entry logs two lines: unregistering is always reported as not done, and then comes
// the outcome of the deletion.
TEST_F(SupportTest, LibraryLinesSayWhatHappened) {
  env_.MakeFile(L"C:\\tools\\gone.dll");
  env_.MakeFile(L"C:\\tools\\held.dll");
  const SolutionQueue queue = ParseSolutionScript(ports_, L"5%C:\\tools\\gone.dll;5%C:\\tools\\held.dll");
  ASSERT_EQ(2u, queue.size());
  // The file is locked after parsing, so it is still queued, but its deletion fails during the
  // run.
  ASSERT_TRUE(env_.LockFile(L"C:\\tools\\held.dll"));
  const std::wstring log = RunSolutionQueue(ports_, queue);
  // Lock released before the checks, so the locked file does not outlast this test in the shared
  // environment.
  env_.UnlockFiles();
  EXPECT_EQ(L"Dll = C:\\tools\\gone.dll was not unregistered: libraries are not loaded to unregister them.\r\n"
            L"Dll = C:\\tools\\gone.dll has been deleted.\r\n"
            L"Dll = C:\\tools\\held.dll was not unregistered: libraries are not loaded to unregister them.\r\n"
            L"Dll = C:\\tools\\held.dll was not deleted.\r\n",
            log);
  EXPECT_FALSE(env_.Exists(L"C:\\tools\\gone.dll"));
  EXPECT_TRUE(env_.Exists(L"C:\\tools\\held.dll"));
}

// A queued process entry keeps both its id and its name; at run time the process is ended only if
// that id still belongs to a process with the listed name.
TEST_F(SupportTest, ProcessesEndOnlyWhileTheIdStillNamesTheListedProgram) {
  processes().SetRunning({{21, L"x.exe", L"C:\\x.exe"}, {22, L"x.exe", L"C:\\x.exe"}});
  const SolutionQueue queue = ParseSolutionScript(ports_, L"1%x.exe");
  ASSERT_EQ(2u, queue.size());
  // Process 22 ended meanwhile and its id now belongs to another program.
  processes().SetRunning({{21, L"x.exe", L"C:\\x.exe"}, {22, L"other.exe", L"C:\\other.exe"}});
  // Log lines follow queue order: 21 is killed, and 22 is "not killed" because its name no longer
  // matches.
  EXPECT_EQ(L"Process = x.exe has been killed\r\nProcess = x.exe was not killed\r\n", RunSolutionQueue(ports_, queue));
  ASSERT_EQ(1u, processes().Running().size());
  EXPECT_EQ(L"other.exe", processes().Running()[0].name);
}

TEST(SendLogFormTest, EmailAndFieldChecks) {
  struct Case {
    const wchar_t* address;
    bool accepted;
  };
  // An address needs text before "@" and a domain containing a dot, neither at its start nor at
  // its end. A doubled "@" and several dots are accepted.
  const Case cases[] = {
      {L"ann@example.com", true}, {L"ann@@example.com", true}, {L"a@b.c.d", true},
      {L"ann@example.", false},   {L"@example.com", false},    {L"ann@example", false},
      {L"ann", false},            {L"ann@.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.accepted, IsEmailAddressAccepted(c.address)) << c.address;
  // The form is checked in a fixed order, name, e-mail present, e-mail form, description, and the
  // first failure's message is returned. Here the address "x" is also bad, but the missing name
  // wins.
  EXPECT_EQ(kMessageNoName, CheckSendLogForm(L"", L"x", L"y"));
  EXPECT_EQ(kMessageNoEmail, CheckSendLogForm(L"Ann", L"", L"y"));
  EXPECT_EQ(kMessageBadEmail, CheckSendLogForm(L"Ann", L"ann@example", L"y"));
  EXPECT_EQ(kMessageNoDescription, CheckSendLogForm(L"Ann", L"ann@example.com", L""));
  // An empty text means every field passed.
  EXPECT_EQ(L"", CheckSendLogForm(L"Ann", L"ann@example.com", L"It hangs."));
}

TEST_F(SupportTest, SystemLogTexts) {
  // A process with an empty path ("system") is left out of both texts, while gone.exe is listed
  // though no file exists at its path.
  processes().SetRunning({{1, L"a.exe", L"C:\\bin\\a.exe"}, {2, L"system", L""}, {3, L"gone.exe", L"C:\\bin\\gone.exe"}});
  env_.MakeFile(L"C:\\bin\\a.exe", "abc");
  WriteRegistryString(env_.registry(), kHkeyCurrentUser, kRun, L"Tool", L"C:\\t.exe");
  RegKeyHandle key = 0;
  ASSERT_EQ(kOk, env_.registry().CreateKey(kHkeyLocalMachine, std::wstring(kBho) + L"\\{B1}", &key));
  env_.registry().CloseKey(key);

  const SystemLog log = BuildSystemLog(ports_);
  // The plain text lists running process paths, then each startup section with its values, then
  // helper-object class ids. The machine section is empty because nothing was written to its Run
  // key.
  EXPECT_EQ(L"\r\nRunning Processes\r\nC:\\bin\\a.exe\r\nC:\\bin\\gone.exe\r\n"
            L"\r\nHKEY_LOCAL_MACHINE\r\n"
            L"\r\nHKEY_CURRENT_USER\r\nValueName= [Tool], C:\\t.exe\r\n"
            L"\r\nBHO Items\r\n{B1}\r\n",
            log.plain);
  // The marked-up text adds each process file's size and hex digest. a.exe holds the three bytes
  // "abc", so it shows size 3; gone.exe has no file, so it shows 0 and an empty digest.
  EXPECT_EQ(L"\r\n<b>Running Processes</b>\r\n"
            L"C:\\bin\\a.exe, 3, 900150983cd24fb0d6963f7d28e17f72\r\n"
            L"C:\\bin\\gone.exe, 0, \r\n"
            L"\r\n<b>Startup registry items (LOCAL MACHINE)</b>\r\n"
            L"\r\n<b>Startup registry items (CURRENT USER)</b>\r\n<b>[Tool]</b>, C:\\t.exe\r\n"
            L"\r\n<b>BHO Items</b>\r\n{B1}\r\n",
            log.marked_up);
}

TEST_F(SupportTest, EnvelopeValuesReadBackExactlyAndRepliesAreMatchedByNamespace) {
  // Holds markup characters, quotes, CR LF, the control character U+0001 and U+00E9, so every
  // escaping path of the envelope builder is exercised.
  const std::wstring tricky = L"<b>&amp; \"q\" 'a'</b>\r\nline\x01two \x00e9";
  // Parameters are name, type and text; the operation and its parameters sit in the namespace
  // passed first.
  const std::string envelope =
      BuildSoapEnvelope(L"urn:t", L"Op", {{L"A", SoapType::String, tricky}, {L"N", SoapType::Int, L"-1"}});
  XmlElement root;
  std::wstring error;
  // XmlLimits{} uses the reader's default limits; error receives the reason if the envelope does
  // not parse.
  ASSERT_TRUE(env_.xml().Parse(envelope, XmlLimits{}, &root, &error)) << error;
  // Child finds elements by namespace URI and local name, not by prefix, so the test does not
  // depend on the prefixes the builder chose.
  const XmlElement* op = root.Child(kSoapEnvelopeNs, L"Body")->Child(L"urn:t", L"Op");
  ASSERT_NE(nullptr, op);
  ASSERT_NE(nullptr, op->Child(L"urn:t", L"A"));
  // Everything reads back exactly except U+0001, which XML cannot carry and which comes back as
  // U+FFFD.
  EXPECT_EQ(L"<b>&amp; \"q\" 'a'</b>\r\nline\xFFFDtwo \x00e9", op->Child(L"urn:t", L"A")->text);

  // R is in urn:t through the n prefix, while R2 has no prefix and no default namespace, so it is
  // in no namespace at all.
  const char ok[] = "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/' xmlns:n='urn:t'><e:Body>"
                    "<n:OpResponse><n:R>1</n:R><R2>x</R2></n:OpResponse></e:Body></e:Envelope>";
  // Looks for OpResponse in the given namespace, reading the HTTP status 200 and the body, and
  // collects the response's children that are in that same namespace into values.
  SoapReply reply = ReadSoapReply(env_.xml(), L"urn:t", L"Op", 200, ok);
  EXPECT_EQ(SoapReply::Outcome::Answered, reply.outcome);
  EXPECT_EQ(L"1", reply.values[L"R"]);
  EXPECT_EQ(0u, reply.values.count(L"R2"));  // not in the service's namespace
  // The right names in another namespace are not the reply.
  EXPECT_EQ(SoapReply::Outcome::Failed, ReadSoapReply(env_.xml(), L"urn:other", L"Op", 200, ok).outcome);
  // Markup inside a text is text, not an element.
  const char text_only[] = "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body>"
                           "<x>&lt;OpResponse xmlns='urn:t'&gt;</x></e:Body></e:Envelope>";
  // The only element in the body is x, and its content is escaped text, so no OpResponse element
  // exists.
  EXPECT_EQ(SoapReply::Outcome::Failed, ReadSoapReply(env_.xml(), L"urn:t", L"Op", 200, text_only).outcome);
  // A document that declares an entity in a DOCTYPE is reported as Failed, not Answered.
  const char doctype[] = "<!DOCTYPE e [<!ENTITY x 'y'>]><e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'/>";
  EXPECT_EQ(SoapReply::Outcome::Failed, ReadSoapReply(env_.xml(), L"urn:t", L"Op", 200, doctype).outcome);
}

}  // namespace orvane_test
