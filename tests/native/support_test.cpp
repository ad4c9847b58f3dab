// The support channel's decisions against the in-memory ports: what a solution script
// queues, what running it does and keeps in backups, which folders it refuses, the e-mail
// check, the system log texts, and the envelope's escaping read back by an XML reader.
#include <gtest/gtest.h>

#include "core/registry_access.h"
#include "core/settings.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_processes.h"
#include "platform/memory/recording_sink.h"
#include "platform/memory/test_clock.h"
#include "repair/backup_set_list.h"
#include "repair/backup_store.h"
#include "repair/restore.h"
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

constexpr wchar_t kBho[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
constexpr wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class SupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.Reset();
    ports_ = env_.Install(sink_, clock_);
  }
  MemoryFiles& files() { return dynamic_cast<MemoryFiles&>(env_.files()); }
  MemoryProcesses& processes() { return dynamic_cast<MemoryProcesses&>(env_.processes()); }
  std::vector<std::wstring> Queued(const std::wstring& script) {
    std::vector<std::wstring> texts;
    for (const SolutionEntry& e : ParseSolutionScript(ports_, script)) texts.push_back(e.Text());
    return texts;
  }

  TestEnv& env_ = TestEnv::Get();
  RecordingSink sink_;
  TestClock clock_;
  Ports ports_;
};

}  // namespace

TEST_F(SupportTest, ScriptQueuesOnlyWhatExistsInScriptOrder) {
  processes().SetRunning({{11, L"x.exe", L"C:\\x.exe"}, {12, L"X.EXE", L"C:\\y.exe"}, {13, L"x.exe", L""}});
  env_.MakeFile(L"C:\\a.txt");
  env_.MakeFile(L"C:\\lib.dll");
  env_.MakeFolder(L"C:\\dir");
  WriteRegistryString(env_.registry(), kHkeyCurrentUser, L"Software\\T", L"v", L"data");
  RegKeyHandle key = 0;
  ASSERT_EQ(kOk, env_.registry().CreateKey(kHkeyLocalMachine, std::wstring(kBho) + L"\\{B1}", &key));
  env_.registry().CloseKey(key);
  WriteRegistryString(env_.registry(), kHkeyClassesRoot, L"CLSID\\{B1}\\InprocServer32", L"", L"C:\\lib.dll");

  struct Case {
    const wchar_t* script;
    std::vector<std::wstring> queued;
  };
  const Case cases[] = {
      // Empty pieces are skipped; process names match exactly, one entry per process.
      {L"2%C:\\a.txt;;1%x.exe", {L"2;C:\\a.txt", L"1;11;x.exe", L"1;13;x.exe"}},
      {L";;2%C:\\a.txt;", {L"2;C:\\a.txt"}},
      {L"%2%%C:\\a.txt", {L"2;C:\\a.txt"}},
      {L"5%C:\\lib.dll", {L"5;C:\\lib.dll"}},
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
  for (const Case& c : cases) EXPECT_EQ(c.queued, Queued(c.script)) << c.script;
  // The helper object carries the library it will remove, so the user is told about it.
  const SolutionQueue helper = ParseSolutionScript(ports_, L"6%{B1}");
  ASSERT_EQ(1u, helper.size());
  EXPECT_EQ(L"C:\\lib.dll", helper[0].library);
  EXPECT_NE(std::wstring::npos, DescribeSolution(helper).find(L"delete its library C:\\lib.dll"));
}

TEST_F(SupportTest, EmptyQueueGivesTheClosingMessageAndForgetsTheCase) {
  WriteRegistryDword(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportLogId, 7);
  WriteRegistryString(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportEmail, L"a@b.c");
  EXPECT_EQ(kSolutionDone, RunCustomSolution(ports_, ParseSolutionScript(ports_, L"2%C:\\gone.txt")));
  EXPECT_EQ(0xFFFFFFFFu, ReadRegistryDword(env_.registry(), kSettingsKey, kSupportLogId));
  EXPECT_EQ(L"", ReadRegistryString(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportEmail));
}

TEST_F(SupportTest, FolderDeletionLogsEachEntryKeepsBackupsAndStaysOutOfLinks) {
  env_.MakeFile(L"C:\\work\\dir\\a.txt", "alpha");
  env_.MakeFolder(L"C:\\work\\dir\\b");
  // A junction inside the folder: what it leads to must survive.
  env_.MakeFolder(L"C:\\work\\dir\\link");
  env_.MakeFile(L"C:\\work\\dir\\link\\keep.txt", "kept");
  ASSERT_EQ(kOk, files().SetAttributes(L"C:\\work\\dir\\link", kAttrDirectory | kAttrReparsePoint));

  const std::wstring log = RunSolutionQueue(ports_, ParseSolutionScript(ports_, L"3%C:\\work\\dir"));
  EXPECT_EQ(L"Folder deleted: C:\\work\\dir\\a.txt\r\n"
            L"Folder deleted: C:\\work\\dir\\b\r\n"
            L"Folder was not deleted: C:\\work\\dir\\link (a link to another place is not followed)\r\n"
            L"Folder was not deleted: C:\\work\\dir\r\n",
            log);
  EXPECT_FALSE(env_.Exists(L"C:\\work\\dir\\a.txt"));
  EXPECT_TRUE(env_.Exists(L"C:\\work\\dir\\link\\keep.txt"));

  // The deleted file is in a backup set the restore window lists and writes back.
  CBackupSetList sets(ports_);
  sets.Reload();
  ASSERT_EQ(1u, sets.Rows().size());
  EXPECT_EQ(L"Junk Cleaner", sets.Rows()[0].name);
  EXPECT_EQ(kRestoreDone, sets.Restore(0));
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(kOk, env_.files().ReadFile(L"C:\\work\\dir\\a.txt", &bytes));
  EXPECT_EQ("alpha", std::string(bytes.begin(), bytes.end()));
}

TEST_F(SupportTest, ProtectedFoldersAreRefusedWithALogLine) {
  files().SetEnvironment(L"ProgramFiles", L"C:\\Program Files");
  struct Case {
    const wchar_t* path;
    bool is_protected;
  };
  const Case cases[] = {
      {L"C:\\", true},          {L"C:", true},                    {L"c:\\WINDOWS\\", true},
      {L"C:\\Windows.", true},  {L"C:\\Program Files", true},     {L"C:\\users", true},
      {L"C:\\users\\tester", true}, {L"C:\\users\\other", true},  {L"C:\\windows\\..\\work", true},
      {L"work\\dir", true},     {L"C:work", true},                {L"\\\\server\\share", true},
      {L"C:\\windows\\temp\\x", false}, {L"C:\\users\\tester\\junk", false}, {L"C:\\work", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.is_protected, IsProtectedFolder(env_.files(), c.path)) << c.path;

  env_.MakeFile(L"C:\\windows\\system32\\keep.dll");
  const std::wstring log = RunSolutionQueue(ports_, ParseSolutionScript(ports_, L"3%C:\\windows"));
  EXPECT_EQ(L"Folder was not deleted: C:\\windows (a drive root or system folder is never deleted)\r\n", log);
  EXPECT_TRUE(env_.Exists(L"C:\\windows\\system32\\keep.dll"));
}

TEST_F(SupportTest, LibraryLinesSayWhatHappened) {
  env_.MakeFile(L"C:\\tools\\gone.dll");
  env_.MakeFile(L"C:\\tools\\held.dll");
  const SolutionQueue queue = ParseSolutionScript(ports_, L"5%C:\\tools\\gone.dll;5%C:\\tools\\held.dll");
  ASSERT_EQ(2u, queue.size());
  ASSERT_TRUE(env_.LockFile(L"C:\\tools\\held.dll"));
  const std::wstring log = RunSolutionQueue(ports_, queue);
  env_.UnlockFiles();
  EXPECT_EQ(L"Dll = C:\\tools\\gone.dll was not unregistered: libraries are not loaded to unregister them.\r\n"
            L"Dll = C:\\tools\\gone.dll has been deleted.\r\n"
            L"Dll = C:\\tools\\held.dll was not unregistered: libraries are not loaded to unregister them.\r\n"
            L"Dll = C:\\tools\\held.dll was not deleted.\r\n",
            log);
  EXPECT_FALSE(env_.Exists(L"C:\\tools\\gone.dll"));
  EXPECT_TRUE(env_.Exists(L"C:\\tools\\held.dll"));
}

TEST_F(SupportTest, ProcessesEndOnlyWhileTheIdStillNamesTheListedProgram) {
  processes().SetRunning({{21, L"x.exe", L"C:\\x.exe"}, {22, L"x.exe", L"C:\\x.exe"}});
  const SolutionQueue queue = ParseSolutionScript(ports_, L"1%x.exe");
  ASSERT_EQ(2u, queue.size());
  // Process 22 ended meanwhile and its id now belongs to another program.
  processes().SetRunning({{21, L"x.exe", L"C:\\x.exe"}, {22, L"other.exe", L"C:\\other.exe"}});
  EXPECT_EQ(L"Process = x.exe has been killed\r\nProcess = x.exe was not killed\r\n", RunSolutionQueue(ports_, queue));
  ASSERT_EQ(1u, processes().Running().size());
  EXPECT_EQ(L"other.exe", processes().Running()[0].name);
}

TEST(SendLogFormTest, EmailAndFieldChecks) {
  struct Case {
    const wchar_t* address;
    bool accepted;
  };
  const Case cases[] = {
      {L"ann@example.com", true}, {L"ann@@example.com", true}, {L"a@b.c.d", true},
      {L"ann@example.", false},   {L"@example.com", false},    {L"ann@example", false},
      {L"ann", false},            {L"ann@.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.accepted, IsEmailAddressAccepted(c.address)) << c.address;
  EXPECT_EQ(kMessageNoName, CheckSendLogForm(L"", L"x", L"y"));
  EXPECT_EQ(kMessageNoEmail, CheckSendLogForm(L"Ann", L"", L"y"));
  EXPECT_EQ(kMessageBadEmail, CheckSendLogForm(L"Ann", L"ann@example", L"y"));
  EXPECT_EQ(kMessageNoDescription, CheckSendLogForm(L"Ann", L"ann@example.com", L""));
  EXPECT_EQ(L"", CheckSendLogForm(L"Ann", L"ann@example.com", L"It hangs."));
}

TEST_F(SupportTest, SystemLogTexts) {
  processes().SetRunning({{1, L"a.exe", L"C:\\bin\\a.exe"}, {2, L"system", L""}, {3, L"gone.exe", L"C:\\bin\\gone.exe"}});
  env_.MakeFile(L"C:\\bin\\a.exe", "abc");
  WriteRegistryString(env_.registry(), kHkeyCurrentUser, kRun, L"Tool", L"C:\\t.exe");
  RegKeyHandle key = 0;
  ASSERT_EQ(kOk, env_.registry().CreateKey(kHkeyLocalMachine, std::wstring(kBho) + L"\\{B1}", &key));
  env_.registry().CloseKey(key);

  const SystemLog log = BuildSystemLog(ports_);
  EXPECT_EQ(L"\r\nRunning Processes\r\nC:\\bin\\a.exe\r\nC:\\bin\\gone.exe\r\n"
            L"\r\nHKEY_LOCAL_MACHINE\r\n"
            L"\r\nHKEY_CURRENT_USER\r\nValueName= [Tool], C:\\t.exe\r\n"
            L"\r\nBHO Items\r\n{B1}\r\n",
            log.plain);
  EXPECT_EQ(L"\r\n<b>Running Processes</b>\r\n"
            L"C:\\bin\\a.exe, 3, 900150983cd24fb0d6963f7d28e17f72\r\n"
            L"C:\\bin\\gone.exe, 0, \r\n"
            L"\r\n<b>Startup registry items (LOCAL MACHINE)</b>\r\n"
            L"\r\n<b>Startup registry items (CURRENT USER)</b>\r\n<b>[Tool]</b>, C:\\t.exe\r\n"
            L"\r\n<b>BHO Items</b>\r\n{B1}\r\n",
            log.marked_up);
}

TEST_F(SupportTest, EnvelopeValuesReadBackExactlyAndRepliesAreMatchedByNamespace) {
  const std::wstring tricky = L"<b>&amp; \"q\" 'a'</b>\r\nline\x01two \x00e9";
  const std::string envelope =
      BuildSoapEnvelope(L"urn:t", L"Op", {{L"A", SoapType::String, tricky}, {L"N", SoapType::Int, L"-1"}});
  XmlElement root;
  std::wstring error;
  ASSERT_TRUE(env_.xml().Parse(envelope, &root, &error)) << error;
  const XmlElement* op = root.Child(kSoapEnvelopeNs, L"Body")->Child(L"urn:t", L"Op");
  ASSERT_NE(nullptr, op);
  ASSERT_NE(nullptr, op->Child(L"urn:t", L"A"));
  EXPECT_EQ(L"<b>&amp; \"q\" 'a'</b>\r\nline\xFFFDtwo \x00e9", op->Child(L"urn:t", L"A")->text);

  const char ok[] = "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/' xmlns:n='urn:t'><e:Body>"
                    "<n:OpResponse><n:R>1</n:R><R2>x</R2></n:OpResponse></e:Body></e:Envelope>";
  SoapReply reply = ReadSoapReply(env_.xml(), L"urn:t", L"Op", 200, ok);
  EXPECT_EQ(SoapReply::Outcome::Answered, reply.outcome);
  EXPECT_EQ(L"1", reply.values[L"R"]);
  EXPECT_EQ(0u, reply.values.count(L"R2"));  // not in the service's namespace
  // The right names in another namespace are not the reply.
  EXPECT_EQ(SoapReply::Outcome::Failed, ReadSoapReply(env_.xml(), L"urn:other", L"Op", 200, ok).outcome);
  // Markup inside a text is text, not an element.
  const char text_only[] = "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body>"
                           "<x>&lt;OpResponse xmlns='urn:t'&gt;</x></e:Body></e:Envelope>";
  EXPECT_EQ(SoapReply::Outcome::Failed, ReadSoapReply(env_.xml(), L"urn:t", L"Op", 200, text_only).outcome);
  const char doctype[] = "<!DOCTYPE e [<!ENTITY x 'y'>]><e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'/>";
  EXPECT_EQ(SoapReply::Outcome::Failed, ReadSoapReply(env_.xml(), L"urn:t", L"Op", 200, doctype).outcome);
}

}  // namespace orvane_test
