// The support channel against the real system under Wine: a local SOAP 1.1 service (the
// Python one beside its WSDL in tests/support_service) started and ended by these tests on
// 127.0.0.1 and a free port checks every request as it arrives; the client sends a report,
// asks for the solution, and meets a fault, a refusal and a 202. A solution script runs only
// after the user confirmed the listed changes with a deliberate press, keeps backups the
// restore brings back, refuses system places however they are written, and does not follow a
// link out of the folder it deletes.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "core/registry_access.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "platform/memory/test_clock.h"
#include "repair/backup_set_list.h"
#include "scan/scan_pacing.h"
#include "support/json_check.h"
#include "support/protected_folders.h"
#include "support/solution_script.h"
#include "support/support_service.h"
#include "support/test_env.h"
#include "support/window_driver.h"
#include "ui/windows/custom_solution_window.h"
#include "ui/windows/main_window.h"
#include "ui/logic/main_window_layout.h"

namespace orvane_test {
using namespace orvane;

namespace {

std::wstring FromUnix(const std::string& path) {
  std::wstring out = L"\\\\?\\unix";
  for (char c : path) out += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  return out;
}

// Starts a Linux program from inside Wine (Wine runs a non-PE file as a host process) and
// does not wait for it.
bool StartHostProgram(const std::wstring& program, const std::wstring& command_line) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring line = command_line;
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  return true;
}

// The test service: started on a free port, ended when the object goes (and by itself when
// no request comes for a minute, so a crashed test leaves nothing running).
class TestSupportService {
 public:
  explicit TestSupportService(HttpPort& http) : http_(http) {
    static int serial = 0;
    port_file_ = std::string(ORVANE_TEST_BINARY_DIR) + "/support_service_" + std::to_string(GetCurrentProcessId()) +
                 "_" + std::to_string(++serial) + ".port";
    const std::string script = std::string(ORVANE_SUPPORT_SERVICE_DIR) + "/support_service.py";
    started_ = StartHostProgram(L"\\\\?\\unix\\usr\\bin\\python3",
                                FromUtf8("python3 \"" + script + "\" --port-file \"" + port_file_ + "\" --idle 60"));
    for (int i = 0; started_ && i < 200 && port_ == 0; ++i) {
      Sleep(50);
      HANDLE f = CreateFileW(FromUnix(port_file_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
      if (f == INVALID_HANDLE_VALUE) continue;
      char text[16] = {};
      DWORD got = 0;
      ReadFile(f, text, sizeof text - 1, &got, nullptr);
      CloseHandle(f);
      port_ = static_cast<std::uint16_t>(atoi(text));
    }
  }
  ~TestSupportService() {
    if (port_) Request(L"GET", L"/_quit", "");
  }
  std::uint16_t port() const { return port_; }

  // Sets what the next replies do.
  bool Control(const std::string& json) { return Request(L"POST", L"/_control", json).first == 200; }
  // The last request to the service as it saw it.
  Json Last() {
    Json json;
    std::string error;
    const auto reply = Request(L"GET", L"/_last", "");
    EXPECT_TRUE(ParseJson(reply.second, &json, &error)) << error << reply.second;
    return json;
  }

 private:
  std::pair<unsigned, std::string> Request(const wchar_t* verb, const wchar_t* path, const std::string& body) {
    HttpRequest request;
    request.agent = L"orvane-tests";
    request.verb = verb;
    request.host = L"127.0.0.1";
    request.port = port_;
    request.path = path;
    request.body = body;
    if (!body.empty()) request.headers = {{L"Content-Type", L"application/json"}};
    std::string text;
    const HttpReply reply = http_.Send(request, [&text](const char* data, std::size_t size) {
      text.append(data, size);
      return true;
    });
    return {reply.sent ? reply.status : 0, text};
  }

  HttpPort& http_;
  std::string port_file_;
  bool started_ = false;
  std::uint16_t port_ = 0;
};

class SupportServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.Reset();
    ports_ = env_.Install(clock_);
    service_ = std::make_unique<TestSupportService>(env_.http());
    ASSERT_NE(0, service_->port()) << "the test service did not start";
    SetSetting(env_.registry(), kSettingSupportHost, L"127.0.0.1");
    SetSetting(env_.registry(), kSettingSupportPort, std::to_wstring(service_->port()));
  }
  void TearDown() override { service_.reset(); }
  std::uint32_t StoredId() { return ReadRegistryDword(env_.registry(), kSettingsKey, kSupportLogId); }
  std::wstring StoredEmail() {
    return ReadRegistryString(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportEmail);
  }

  TestEnv& env_ = TestEnv::Get();
  TestClock clock_;
  Ports ports_;
  std::unique_ptr<TestSupportService> service_;
};

std::string Param(const Json& last, const char* name) {
  const Json& value = last["params"][name];
  return value.kind == Json::String ? value.text : "<nil>";
}

}  // namespace

TEST_F(SupportServiceTest, ReportAndStatusTravelAsTheServiceExpects) {
  ASSERT_TRUE(service_->Control(
      // Line feeds only: Wine's XmlLite reads a character reference to a carriage return
      // ("&#13;") in element text as a blank, where the XML rules keep the character.
      R"({"reply": "answer", "log_id": 4711, "status": 1, "comments": "Close <Toolbar> & restart.\nThen run.", )"
      R"("commands": "2%C:\\t\\a.txt;"})"));
  const std::wstring description = L"It hangs <always> & \"often\" when 'x' runs.\r\nSecond line \x00e9\x20ac";
  const std::wstring log = L"\r\n<b>Running Processes</b>\r\nC:\\bin\\a.exe, 3, 900150983cd24fb0d6963f7d28e17f72\r\n";
  const SendLogResult sent = SendComputerLog(ports_, L"ann@example.com", description, log, L"EN 1.0.0.0");
  EXPECT_TRUE(sent.sent) << sent.error;
  EXPECT_EQ(kMessageReportSent, sent.message);
  Json last = service_->Last();
  EXPECT_EQ(0u, last["problems"].items.size()) << (last["problems"].items.empty() ? "" : last["problems"][0].text);
  EXPECT_EQ("ReportComputerLog", last["operation"].text);
  EXPECT_EQ("ann@example.com", Param(last, "Email"));
  EXPECT_EQ("EN 1.0.0.0", Param(last, "ProductVersion"));
  EXPECT_EQ(ToUtf8(log), Param(last, "Log"));
  EXPECT_EQ(ToUtf8(description), Param(last, "Description"));
  EXPECT_EQ("-1", Param(last, "LogID"));
  EXPECT_EQ(4711u, StoredId());
  EXPECT_EQ(L"ann@example.com", StoredEmail());

  const StatusResult status = QueryStatus(ports_);
  EXPECT_TRUE(status.call_ok) << status.error;
  EXPECT_TRUE(status.available);
  EXPECT_EQ(L"Close <Toolbar> & restart.\nThen run.", status.comments);
  EXPECT_EQ(L"2%C:\\t\\a.txt;", status.commands);
  last = service_->Last();
  EXPECT_EQ(0u, last["problems"].items.size()) << (last["problems"].items.empty() ? "" : last["problems"][0].text);
  EXPECT_EQ("GetStatus", last["operation"].text);
  EXPECT_EQ("4711", Param(last, "ID"));
  EXPECT_EQ("ann@example.com", Param(last, "Email"));
  EXPECT_EQ("", Param(last, "Comments"));
  EXPECT_EQ("", Param(last, "SolutionCommands"));
}

TEST_F(SupportServiceTest, FaultRefusalAndAcceptedLeaveTheStoredCaseAsItWas) {
  WriteRegistryDword(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportLogId, 5);
  WriteRegistryString(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportEmail, L"old@example.com");
  struct Case {
    const char* control;
    std::wstring message;
  };
  const std::wstring later = L". Please try again later.";
  const Case cases[] = {
      // A service that failed is named as the cause; connecting would not help.
      {R"({"reply": "fault"})",
       L"The support service could not take your report: it reported an error (The service is resting)" + later},
      {R"({"reply": "error", "http_status": 503})",
       L"The support service could not take your report: it answered with HTTP status 503" + later},
      {R"({"reply": "refuse"})", kMessageReportRefused},
      {R"({"reply": "accepted"})", kMessageReportRefused},  // 202: nothing returned, the result stays false
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(service_->Control(c.control));
    const SendLogResult sent = SendComputerLog(ports_, L"new@example.com", L"d", L"log", L"EN 1");
    EXPECT_FALSE(sent.sent) << c.control;
    EXPECT_EQ(c.message, sent.message) << c.control;
    EXPECT_EQ(5u, StoredId()) << c.control;
    EXPECT_EQ(L"old@example.com", StoredEmail()) << c.control;
  }
  ASSERT_TRUE(service_->Control(R"({"reply": "fault"})"));
  const StatusResult status = QueryStatus(ports_);
  EXPECT_FALSE(status.call_ok);
  EXPECT_NE(std::wstring::npos, status.error.find(L"The service is resting")) << status.error;
  EXPECT_EQ(L"The support service could not be reached: it reported an error (The service is resting)" + later,
            status.message);
  // A service that is gone refuses the connection: on a connected PC that is the service's
  // failure, not the user's connection.
  service_.reset();
  // Nothing listens on port 1 (the service's own port may keep a connection open a while).
  SetSetting(env_.registry(), kSettingSupportPort, L"1");
  const StatusResult gone = QueryStatus(ports_);
  EXPECT_FALSE(gone.call_ok);
  if (env_.http().IsConnected()) {
    EXPECT_EQ(SupportFailure::kServiceFailed, gone.failure);
    EXPECT_EQ(L"The support service could not be reached: it refused the connection or could not be found" + later,
              gone.message);
  } else {
    EXPECT_EQ(SupportFailure::kNoConnection, gone.failure);
    EXPECT_EQ(kMessageConnectToSend, gone.message);
  }
}

// The windows as the tray opens them: the send-log window checks its fields, sends the log it
// shows to the service and closes; the custom solution window then finds the solution ready.
TEST_F(SupportServiceTest, TheTrayOpensTheSupportWindowsAgainstTheService) {
  ASSERT_TRUE(service_->Control(
      R"({"reply": "answer", "log_id": 321, "status": 1, "comments": "Read me first.", "commands": ""})"));
  NoPacing pacing;
  RecordingPrompts prompts;
  MainWindowOptions options;
  options.pacing = &pacing;
  options.prompts = &prompts;
  options.connected = [] { return true; };
  options.tray_icon = false;
  CScanDialog window(options);
  ASSERT_TRUE(window.Create());
  Pump(window.hwnd(), 200);

  SendMessageW(window.hwnd(), WM_COMMAND, main_ids::kTraySendLog, 0);
  CSendLogDialog& send = window.SendLog();
  ASSERT_TRUE(send.IsOpen());
  wchar_t shown[256] = {};
  GetDlgItemTextW(send.hwnd(), send_log_ids::kLog, shown, 256);
  EXPECT_EQ(0u, std::wstring(shown).find(L"\r\nRunning Processes\r\n")) << shown;
  HWND send_button = GetDlgItem(send.hwnd(), send_log_ids::kSend);
  Click(send_button);
  SetDlgItemTextW(send.hwnd(), send_log_ids::kName, L"Ann");
  SetDlgItemTextW(send.hwnd(), send_log_ids::kEmail, L"ann@example");
  SetDlgItemTextW(send.hwnd(), send_log_ids::kDescription, L"Slow & noisy <always>.");
  Click(send_button);
  EXPECT_EQ((std::vector<std::wstring>{L"Please enter your Name to proceed.",
                                       L"Your email address is not correct; please verify and try again."}),
            prompts.shown);
  SetDlgItemTextW(send.hwnd(), send_log_ids::kEmail, L"ann@example.com");
  Click(send_button);
  ASSERT_TRUE(PumpUntil(window.hwnd(), [&send] { return !send.IsOpen(); }, 20000));
  ASSERT_EQ(3u, prompts.shown.size());
  EXPECT_EQ(kMessageReportSent, prompts.shown[2]);
  const Json last = service_->Last();
  EXPECT_EQ("Slow & noisy <always>.", Param(last, "Description"));
  EXPECT_EQ(ToUtf8(send.MarkedUpLog()), Param(last, "Log"));
  EXPECT_EQ(321u, StoredId());

  SendMessageW(window.hwnd(), WM_COMMAND, main_ids::kTrayCustomSolution, 0);
  CCustomSolnDialog& solution = window.CustomSolution();
  ASSERT_TRUE(solution.IsOpen());
  ASSERT_TRUE(PumpUntil(window.hwnd(), [&solution] { return !solution.IsAsking(); }, 20000));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(solution.hwnd(), solution_ids::kRun)));
  GetDlgItemTextW(solution.hwnd(), solution_ids::kInstructions, shown, 256);
  EXPECT_EQ(std::wstring(L"Read me first."), shown);
  EXPECT_EQ("321", Param(service_->Last(), "ID"));
  solution.EndWith(IDCANCEL);
  SendMessageW(window.hwnd(), WM_COMMAND, main_ids::kTrayExit, 0);
}

namespace {

// The main window as the support tests drive it, its messages recorded.
struct SupportWindows {
  NoPacing pacing;
  RecordingPrompts prompts;
  std::unique_ptr<CScanDialog> window;
  bool Create() {
    MainWindowOptions options;
    options.pacing = &pacing;
    options.prompts = &prompts;
    options.connected = [] { return true; };
    options.tray_icon = false;
    window = std::make_unique<CScanDialog>(options);
    if (!window->Create()) return false;
    Pump(window->hwnd(), 200);
    return true;
  }
  CSendLogDialog& OpenSendLog() {
    SendMessageW(window->hwnd(), WM_COMMAND, main_ids::kTraySendLog, 0);
    CSendLogDialog& send = window->SendLog();
    SetDlgItemTextW(send.hwnd(), send_log_ids::kName, L"Ann");
    SetDlgItemTextW(send.hwnd(), send_log_ids::kEmail, L"ann@example.com");
    SetDlgItemTextW(send.hwnd(), send_log_ids::kDescription, L"It hangs.");
    return send;
  }
  void Exit() { SendMessageW(window->hwnd(), WM_COMMAND, main_ids::kTrayExit, 0); }
};

std::uint64_t MillisecondsSince(ULONGLONG start) { return GetTickCount64() - start; }

}  // namespace

// A service that takes the request and says nothing: the send runs beside the window, which
// keeps answering (its button's dots move, the main window handles its commands), and Cancel
// closes it at once with no message from the send it ended.
TEST_F(SupportServiceTest, SendLogWindowStaysResponsiveAndCancelEndsASilentSend) {
  ASSERT_TRUE(service_->Control(R"({"reply": "silent", "silent_seconds": 6})"));
  SupportWindows windows;
  ASSERT_TRUE(windows.Create());
  // How long closing the window takes when it sends nothing: the close during a send must
  // take no longer.
  CSendLogDialog& idle = windows.OpenSendLog();
  ULONGLONG start = GetTickCount64();
  Click(GetDlgItem(idle.hwnd(), send_log_ids::kCancel));
  const std::uint64_t idle_close = MillisecondsSince(start);
  ASSERT_FALSE(idle.IsOpen());

  CSendLogDialog& send = windows.OpenSendLog();
  ASSERT_TRUE(send.IsOpen());
  HWND send_button = GetDlgItem(send.hwnd(), send_log_ids::kSend);

  start = GetTickCount64();
  Click(send_button);
  EXPECT_LT(MillisecondsSince(start), 500u) << "the send held the window";
  EXPECT_TRUE(send.IsSending());
  EXPECT_FALSE(IsWindowEnabled(send_button));
  std::vector<std::wstring> captions;
  PumpUntil(send.hwnd(), [&] {
    const std::wstring caption = TextOf(send_button);
    if (captions.empty() || captions.back() != caption) captions.push_back(caption);
    return captions.size() >= 3;
  }, 3000);
  EXPECT_GE(captions.size(), 3u) << "the window did not keep working while it sent";
  EXPECT_EQ(0u, captions[0].find(kSendingCaption));
  // Another press on Send while it sends starts nothing more.
  SendMessageW(send.hwnd(), WM_COMMAND, MAKEWPARAM(send_log_ids::kSend, BN_CLICKED), 0);
  start = GetTickCount64();
  DWORD_PTR answer = 0;
  EXPECT_NE(0, SendMessageTimeoutW(windows.window->hwnd(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &answer));
  EXPECT_LT(MillisecondsSince(start), 100u);

  start = GetTickCount64();
  windows.window->engine().Support().Cancel(send.Answers());
  EXPECT_LT(MillisecondsSince(start), 100u) << "the cancel waited for the send";
  start = GetTickCount64();
  Click(GetDlgItem(send.hwnd(), send_log_ids::kCancel));
  EXPECT_FALSE(send.IsOpen());
  EXPECT_LT(MillisecondsSince(start), idle_close + 300) << "Cancel waited for the send";
  // The call's thread hears nothing it would tell; it ends once its request does (at once
  // where the HTTP adapter honours the cancel, at the latest when the service gives up).
  const SupportObserver& answers = send.Answers();
  ASSERT_TRUE(PumpUntil(windows.window->hwnd(),
                        [&] { return !windows.window->engine().Support().IsCalling(answers); }, 15000));
  Pump(windows.window->hwnd(), 200);
  EXPECT_TRUE(windows.prompts.shown.empty()) << windows.prompts.shown[0];
  windows.Exit();
}

// A service that fails is named in the send-log window, which stays open for another try and
// does not tell the user to check a connection that works.
TEST_F(SupportServiceTest, SendLogWindowNamesAFailingService) {
  ASSERT_TRUE(service_->Control(R"({"reply": "error", "http_status": 500})"));
  SupportWindows windows;
  ASSERT_TRUE(windows.Create());
  CSendLogDialog& send = windows.OpenSendLog();
  Click(GetDlgItem(send.hwnd(), send_log_ids::kSend));
  ASSERT_TRUE(PumpUntil(send.hwnd(), [&send] { return !send.IsSending(); }, 20000));
  EXPECT_EQ((std::vector<std::wstring>{L"The support service could not take your report: it answered with HTTP "
                                       L"status 500. Please try again later."}),
            windows.prompts.shown);
  EXPECT_TRUE(send.IsOpen());
  HWND send_button = GetDlgItem(send.hwnd(), send_log_ids::kSend);
  EXPECT_TRUE(IsWindowEnabled(send_button));
  EXPECT_EQ(L"Send Report", TextOf(send_button));
  send.EndWith(IDCANCEL);
  windows.Exit();
}

// The custom solution window opens at once while the service is asked; closing it then ends
// the question; a service that fails leaves it saying so instead of promising a solution.
TEST_F(SupportServiceTest, SolutionWindowOpensAtOnceAndSaysWhenTheServiceFailed) {
  ASSERT_TRUE(service_->Control(R"({"reply": "silent", "silent_seconds": 4})"));
  SupportWindows windows;
  ASSERT_TRUE(windows.Create());
  ULONGLONG start = GetTickCount64();
  SendMessageW(windows.window->hwnd(), WM_COMMAND, main_ids::kTrayCustomSolution, 0);
  CCustomSolnDialog& solution = windows.window->CustomSolution();
  EXPECT_LT(MillisecondsSince(start), 1000u);
  ASSERT_TRUE(solution.IsOpen());
  EXPECT_TRUE(solution.IsAsking());
  EXPECT_EQ(kSolutionAsking, TextOf(GetDlgItem(solution.hwnd(), solution_ids::kStatus)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(solution.hwnd(), solution_ids::kRun)));
  Pump(solution.hwnd(), 300);
  start = GetTickCount64();
  Click(GetDlgItem(solution.hwnd(), solution_ids::kCancel));
  EXPECT_FALSE(solution.IsOpen());
  // Well before the silent service would give up (closing a window itself takes up to about
  // two seconds in the test session).
  EXPECT_LT(MillisecondsSince(start), 2800u);
  const SupportObserver& answers = solution.Answers();
  ASSERT_TRUE(PumpUntil(windows.window->hwnd(),
                        [&] { return !windows.window->engine().Support().IsCalling(answers); }, 15000));
  EXPECT_TRUE(windows.prompts.shown.empty());

  ASSERT_TRUE(service_->Control(R"({"reply": "fault"})"));
  SendMessageW(windows.window->hwnd(), WM_COMMAND, main_ids::kTrayCustomSolution, 0);
  ASSERT_TRUE(PumpUntil(solution.hwnd(), [&solution] { return !solution.IsAsking(); }, 20000));
  EXPECT_EQ(kSolutionUnreachable, TextOf(GetDlgItem(solution.hwnd(), solution_ids::kStatus)));
  EXPECT_EQ(std::wstring::npos, std::wstring(kSolutionUnreachable).find(L"24-48"));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(solution.hwnd(), solution_ids::kRun)));
  EXPECT_EQ((std::vector<std::wstring>{L"The support service could not be reached: it reported an error (The service "
                                       L"is resting). Please try again later."}),
            windows.prompts.shown);
  solution.EndWith(IDCANCEL);
  windows.Exit();
}

namespace {

// Makes a host symbolic link (what Wine shows as a directory reparse point) at `link` to
// `target`, both Windows paths inside the prefix.
bool MakeFolderLink(const std::wstring& target, const std::wstring& link) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  auto unix_name = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unix_name) return false;
  char* t = unix_name(target.c_str());
  std::wstring folder = link.substr(0, link.rfind(L'\\'));
  char* f = unix_name(folder.c_str());
  if (!t || !f) return false;
  const std::string unix_link = std::string(f) + "/" + ToUtf8(link.substr(link.rfind(L'\\') + 1));
  const std::string unix_target = t;
  HeapFree(GetProcessHeap(), 0, f);  // Wine hands the names out from the process heap
  HeapFree(GetProcessHeap(), 0, t);
  if (!StartHostProgram(L"\\\\?\\unix\\bin\\ln", FromUtf8("ln -s \"" + unix_target + "\" \"" + unix_link + "\"")))
    return false;
  for (int i = 0; i < 100; ++i) {
    if (GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(50);
  }
  return false;
}

// Removes a link MakeFolderLink made, from the host side: Windows calls on it would act on
// the folder it leads to under Wine.
void RemoveFolderLink(const std::wstring& link) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  auto unix_name = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  const std::wstring folder = link.substr(0, link.rfind(L'\\'));
  char* f = unix_name ? unix_name(folder.c_str()) : nullptr;
  if (!f) return;
  const std::string unix_link = std::string(f) + "/" + ToUtf8(link.substr(link.rfind(L'\\') + 1));
  HeapFree(GetProcessHeap(), 0, f);
  if (!StartHostProgram(L"\\\\?\\unix\\bin\\rm", FromUtf8("rm -f \"" + unix_link + "\""))) return;
  for (int i = 0; i < 100 && GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
}

}  // namespace

TEST(SolutionWindowTest, RunsOnlyTheConfirmedChangesKeepsBackupsAndStaysInItsFolders) {
  TestEnv& env = TestEnv::Get();
  env.Reset();
  TestClock clock;
  const Ports ports = env.Install(clock);
  const std::wstring root = env.Scratch() + L"\\solution";
  env.MakeFile(root + L"\\lone.txt", "lone file");
  env.MakeFile(root + L"\\dir\\a.txt", "alpha");
  env.MakeFile(root + L"\\outside\\keep.txt", "kept");
  ASSERT_TRUE(MakeFolderLink(root + L"\\outside", root + L"\\dir\\link"));
  ASSERT_NE(0u, GetFileAttributesW((root + L"\\dir\\link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
  WriteRegistryString(env.registry(), kHkeyCurrentUser, L"Software\\OrvaneSolutionTest", L"Updater", L"C:\\u.exe");
  WriteRegistryDword(env.registry(), kHkeyLocalMachine, kSettingsKey, kSupportLogId, 9);

  NoPacing pacing;
  CPelluraEngine engine(ports, pacing);
  RecordingPrompts prompts;
  CCustomSolnDialog window(engine.Support());
  window.SetPrompts(&prompts);
  StatusResult status;
  status.call_ok = status.available = true;
  status.comments = L"Please close your browser first.";
  status.commands = L"2%" + root + L"\\lone.txt;3%" + root + L"\\dir;4%HKEY_CURRENT_USER:Software\\OrvaneSolutionTest:"
                    L"Updater;3%C:\\windows";
  ASSERT_TRUE(window.OpenWithStatus(nullptr, status, nullptr));
  HWND run = GetDlgItem(window.hwnd(), solution_ids::kRun);
  ASSERT_TRUE(IsWindowEnabled(run));

  // First press: the changes are listed, nothing is touched.
  Click(run);
  Pump(window.hwnd(), 100);
  ASSERT_TRUE(window.AwaitingConfirmation());
  EXPECT_TRUE(prompts.shown.empty());
  wchar_t listed[2048] = {};
  GetDlgItemTextW(window.hwnd(), solution_ids::kInstructions, listed, 2048);
  for (const std::wstring& part : {L"Delete the file " + root + L"\\lone.txt", L"Delete the folder " + root + L"\\dir",
                                   std::wstring(L"Delete the registry value \"Updater\" of HKEY_CURRENT_USER"),
                                   std::wstring(L"- Delete the folder C:\\windows and everything in it: will not be done, because it is "
                                               L"the Windows folder")})
    EXPECT_NE(std::wstring::npos, std::wstring(listed).find(part)) << part << "\n" << listed;
  // The refused change is listed apart, after the changes that will be made.
  EXPECT_LT(std::wstring(listed).find(kSolutionRefusedHeading), std::wstring(listed).find(L"Delete the folder C:\\windows"))
      << listed;
  EXPECT_TRUE(env.Exists(root + L"\\lone.txt"));
  EXPECT_TRUE(env.Exists(root + L"\\dir\\a.txt"));
  EXPECT_EQ(9u, ReadRegistryDword(env.registry(), kSettingsKey, kSupportLogId));

  // The second click of a double click, and presses while the list is new, do nothing: the
  // button is off and stays off while the clock stands still.
  EXPECT_FALSE(IsWindowEnabled(run));
  SendMessageW(run, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
  SendMessageW(run, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(solution_ids::kRun, BN_CLICKED), reinterpret_cast<LPARAM>(run));
  Pump(window.hwnd(), 300);
  EXPECT_FALSE(IsWindowEnabled(run));
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(env.Exists(root + L"\\lone.txt"));

  // Once the list has been on screen long enough the button comes back; a held Enter (its
  // auto-repeats) still runs nothing.
  clock.seconds += 3;
  ASSERT_TRUE(PumpUntil(window.hwnd(), [run] { return IsWindowEnabled(run) != FALSE; }, 5000));
  for (int i = 0; i < 3; ++i) SendMessageW(run, WM_KEYDOWN, VK_RETURN, 1 | (1L << 30));
  Pump(window.hwnd(), 100);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(env.Exists(root + L"\\lone.txt"));

  // Confirmed by a fresh press: the listed changes are made and logged.
  Click(run);
  Pump(window.hwnd(), 100);
  ASSERT_EQ(1u, prompts.shown.size());
  const std::wstring& log = prompts.shown[0];
  EXPECT_NE(std::wstring::npos, log.find(L"File = " + root + L"\\lone.txt has been deleted\r\n")) << log;
  EXPECT_NE(std::wstring::npos, log.find(L"Folder deleted: " + root + L"\\dir\\a.txt\r\n")) << log;
  EXPECT_NE(std::wstring::npos, log.find(L"Folder was not deleted: " + root + L"\\dir\\link (a link")) << log;
  EXPECT_NE(std::wstring::npos,
            log.find(L"Registry Item = HKEY_CURRENT_USER\\Software\\OrvaneSolutionTest /Updater has been deleted\r\n"))
      << log;
  EXPECT_NE(std::wstring::npos, log.find(L"Folder = C:\\windows was not changed: it is the Windows folder")) << log;
  EXPECT_FALSE(env.Exists(root + L"\\lone.txt"));
  EXPECT_FALSE(env.Exists(root + L"\\dir\\a.txt"));
  EXPECT_TRUE(env.Exists(root + L"\\outside\\keep.txt")) << "the link was followed";
  EXPECT_TRUE(env.Exists(L"C:\\windows\\system32"));
  EXPECT_EQ(L"", ReadRegistryString(env.registry(), kHkeyCurrentUser, L"Software\\OrvaneSolutionTest", L"Updater"));
  EXPECT_EQ(0xFFFFFFFFu, ReadRegistryDword(env.registry(), kSettingsKey, kSupportLogId)) << "the case is closed";
  window.EndWith(IDCANCEL);

  // Both backup sets come back through one row of the restore window's list.
  CBackupSetList sets(ports);
  sets.Reload();
  ASSERT_EQ(1u, sets.Rows().size());
  EXPECT_EQ(2u, sets.Rows()[0].paths.size());
  EXPECT_EQ(L"Custom solution", sets.Rows()[0].name);
  EXPECT_EQ(kRestoreDone, sets.Restore(0));
  EXPECT_TRUE(sets.Rows().empty());
  EXPECT_TRUE(env.Exists(root + L"\\lone.txt"));
  EXPECT_TRUE(env.Exists(root + L"\\dir\\a.txt"));
  EXPECT_EQ(L"C:\\u.exe",
            ReadRegistryString(env.registry(), kHkeyCurrentUser, L"Software\\OrvaneSolutionTest", L"Updater"));
  DeleteRegistryValue(env.registry(), kHkeyCurrentUser, L"Software\\OrvaneSolutionTest", L"Updater");
  env.registry().DeleteKey(kHkeyCurrentUser, L"Software\\OrvaneSolutionTest");
  DeleteFileW((root + L"\\dir\\link").c_str());
  RemoveDirectoryW((root + L"\\dir\\link").c_str());
}

// The same tricks against the real file system: every spelling of a system place, and a link
// in the user's own profile into the system, is refused and changes nothing. (Wine has no
// short 8.3 names; those cases run natively only.)
TEST(SolutionPlacesWineTest, TricksAgainstTheSystemChangeNothing) {
  TestEnv& env = TestEnv::Get();
  env.Reset();
  TestClock clock;
  const Ports ports = env.Install(clock);
  const std::wstring windows = env.shell().SpecialFolder(kCsidlWindows);
  const std::wstring profile = env.shell().SpecialFolder(kCsidlProfile);
  ASSERT_FALSE(windows.empty());
  ASSERT_FALSE(profile.empty());
  const std::wstring system = windows + L"\\system32";
  const std::wstring mine = profile + L"\\orvane-solution";
  const std::wstring canary_dir = windows + L"\\orvane-canary";
  const std::wstring public_dir = L"C:\\users\\Public\\orvane-canary";
  const std::wstring programs_dir = env.shell().SpecialFolder(kCsidlProgramFiles) + L"\\orvane-canary";
  const std::vector<std::wstring> canaries = {system + L"\\orvane-canary.txt", canary_dir + L"\\c.txt",
                                              public_dir + L"\\c.txt", programs_dir + L"\\c.txt"};
  for (const std::wstring& c : canaries) env.MakeFile(c, "keep");
  env.MakeFile(mine + L"\\dir\\a.txt", "alpha");
  ASSERT_TRUE(MakeFolderLink(system, mine + L"\\sys"));
  ASSERT_TRUE(MakeFolderLink(system, mine + L"\\dir\\sys"));

  const std::wstring refused[] = {
      L"3%" + canary_dir,
      L"3%c:/WINDOWS/orvane-canary/",
      L"3%" + mine + L"\\..\\..\\..\\windows\\orvane-canary",
      L"3%" + windows + L"\\.\\orvane-canary\\.",
      L"2%\\\\?\\" + system + L"\\orvane-canary.txt",
      L"2%\\\\.\\" + system + L"\\orvane-canary.txt",
      L"3%" + mine + L"\\sys",
      L"2%" + mine + L"\\sys\\orvane-canary.txt",
      L"3%" + public_dir,
      L"3%" + programs_dir,
      L"3%" + system,
  };
  for (const std::wstring& command : refused) {
    SCOPED_TRACE(command);
    const SolutionQueue queue = ParseSolutionScript(ports, command);
    ASSERT_EQ(1u, queue.size());
    EXPECT_NE(L"", queue[0].refusal);
    EXPECT_EQ(0u, DescribeSolution(queue).find(kSolutionRefusedHeading)) << DescribeSolution(queue);
    const std::wstring log = RunSolutionQueue(ports, queue);
    EXPECT_NE(std::wstring::npos, log.find(L" was not changed: " + queue[0].refusal + L"\r\n")) << log;
    for (const std::wstring& c : canaries) EXPECT_TRUE(env.Exists(c)) << c;
  }

  // Admin shares and other spellings that name the same folders, judged as the places they are.
  ProtectedFolders guard(env.files(), env.shell());
  const std::wstring computer = env.files().ExpandEnvironment(L"%COMPUTERNAME%");
  for (const std::wstring& path :
       {std::wstring(L"\\\\localhost\\C$\\windows\\system32"), std::wstring(L"\\\\127.0.0.1\\c$\\Windows"),
        L"\\\\" + computer + L"\\C$\\windows", std::wstring(L"\\\\?\\UNC\\localhost\\C$\\windows"),
        std::wstring(L"C:\\windows. \\system32"), std::wstring(L"\\\\fileserver\\share\\x")}) {
    SCOPED_TRACE(path);
    EXPECT_NE(L"", guard.Check(path, PlaceKind::kFolder).refusal);
  }
  EXPECT_EQ(L"", guard.Check(L"\\\\localhost\\C$\\orvane-test\\x", PlaceKind::kFolder).refusal);

  // The user's own folder is emptied, and the link inside it is neither entered nor removed.
  const std::wstring log = RunSolutionQueue(ports, ParseSolutionScript(ports, L"3%" + mine + L"\\dir"));
  EXPECT_NE(std::wstring::npos, log.find(L"Folder deleted: " + mine + L"\\dir\\a.txt\r\n")) << log;
  EXPECT_NE(std::wstring::npos, log.find(mine + L"\\dir\\sys (a link to another place is not followed)")) << log;
  EXPECT_FALSE(env.Exists(mine + L"\\dir\\a.txt"));
  for (const std::wstring& c : canaries) EXPECT_TRUE(env.Exists(c)) << c;

  for (const std::wstring& link : {mine + L"\\sys", mine + L"\\dir\\sys"}) RemoveFolderLink(link);
  for (const std::wstring& c : canaries) DeleteFileW(c.c_str());
  for (const std::wstring& folder : {canary_dir, public_dir, programs_dir, mine + L"\\dir", mine})
    RemoveDirectoryW(folder.c_str());
}

}  // namespace orvane_test
