// The support calls as the user meets them: a PC without a connection is told to connect, a
// service that refused, failed or kept silent is named as the cause with its reason; the calls
// run on worker threads that a cancel ends at once; and the custom solution's list of changes
// gives the verdict the run then applies.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/registry_access.h"
#include "core/settings.h"
#include "engine/support.h"
#include "platform/memory/memory_http.h"
#include "platform/memory/memory_processes.h"
#include "platform/memory/test_clock.h"
#include "support/failing_http.h"
#include "support/test_env.h"

namespace orvane_test {
using namespace orvane;

namespace {

constexpr wchar_t kHost[] = L"support.orvane.example";
constexpr wchar_t kPath[] = L"/service.asmx";

std::string Envelope(const std::string& body) {
  return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:t=\"http://support.orvane.example/\"><s:Body>" +
         body + "</s:Body></s:Envelope>";
}
const std::string kFault =
    Envelope("<s:Fault><faultcode>s:Server</faultcode><faultstring>The service is\r\nresting</faultstring></s:Fault>");

class SupportCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.Reset();
    ports_ = env_.Install(clock_);
  }
  MemoryHttp& http() { return dynamic_cast<MemoryHttp&>(env_.http()); }
  void Answer(unsigned status, const std::string& body) { http().Answer(L"POST", kHost, 80, kPath, {status, body}); }

  TestEnv& env_ = TestEnv::Get();
  TestClock clock_;
  Ports ports_;
};

// Keeps what a call reported, and on which thread.
class RecordingSupport : public SupportObserver {
 public:
  void LogSent(const SendLogResult& result) override {
    std::lock_guard<std::mutex> lock(mutex_);
    sent.push_back(result);
    thread = std::this_thread::get_id();
  }
  void StatusAnswered(const StatusResult& result) override {
    std::lock_guard<std::mutex> lock(mutex_);
    status.push_back(result);
    thread = std::this_thread::get_id();
  }
  std::mutex mutex_;
  std::vector<SendLogResult> sent;
  std::vector<StatusResult> status;
  std::thread::id thread;
};

}  // namespace

TEST_F(SupportCallsTest, FailuresTellNoConnectionFromAServiceThatRefusedOrFailed) {
  struct Case {
    const char* name;
    std::function<void()> arrange;  // on the in-memory server
    FailingHttp::Mode* failing;     // instead of it
    SupportFailure failure;
    const wchar_t* reason;          // "": the Part's own message
  };
  FailingHttp::Mode refuse = FailingHttp::Mode::kRefuse, time_out = FailingHttp::Mode::kTimeOut;
  const Case cases[] = {
      {"no connection", [this] { http().SetConnected(false); }, nullptr, SupportFailure::kNoConnection, L""},
      {"connection refused", nullptr, &refuse, SupportFailure::kServiceFailed,
       L"it refused the connection or could not be found"},
      {"silent past the time-out", nullptr, &time_out, SupportFailure::kServiceFailed, L"it did not answer in time"},
      {"error status", [this] { Answer(503, "busy"); }, nullptr, SupportFailure::kServiceFailed,
       L"it answered with HTTP status 503"},
      {"500 without a fault", [this] { Answer(500, "<html>oops</html>"); }, nullptr, SupportFailure::kServiceFailed,
       L"it answered with HTTP status 500"},
      {"SOAP fault", [this] { Answer(500, kFault); }, nullptr, SupportFailure::kServiceFailed,
       L"it reported an error (The service is resting)"},
      {"unreadable answer", [this] { Answer(200, "<html>hello</html>"); }, nullptr, SupportFailure::kServiceFailed,
       L"its answer could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteRegistryDword(env_.registry(), kHkeyLocalMachine, kSettingsKey, kSupportLogId, 5);
    if (c.arrange) c.arrange();
    std::unique_ptr<FailingHttp> failing;
    Ports ports = ports_;
    if (c.failing) {
      failing = std::make_unique<FailingHttp>(*c.failing);
      ports.http = failing.get();
    }
    const SendLogResult sent = SendComputerLog(ports, L"ann@example.com", L"d", L"log", L"EN 1");
    EXPECT_FALSE(sent.sent);
    EXPECT_EQ(c.failure, sent.failure);
    const StatusResult status = QueryStatus(ports);
    EXPECT_FALSE(status.call_ok);
    EXPECT_EQ(c.failure, status.failure);
    if (*c.reason == 0) {
      EXPECT_EQ(kMessageConnectToSend, sent.message);
      EXPECT_EQ(kMessageConnectToSend, status.message);
    } else {
      EXPECT_EQ(std::wstring(L"The support service could not take your report: ") + c.reason +
                    L". Please try again later.",
                sent.message);
      EXPECT_EQ(std::wstring(L"The support service could not be reached: ") + c.reason + L". Please try again later.",
                status.message);
    }
    EXPECT_EQ(5u, ReadRegistryDword(env_.registry(), kSettingsKey, kSupportLogId)) << "a failed send stored a case";
  }
}

// A service that answers but does not take the report keeps the Part's own message.
TEST_F(SupportCallsTest, ReportTheServiceDeclinedKeepsItsMessage) {
  Answer(200, Envelope("<t:ReportComputerLogResponse><t:ReportComputerLogResult>false</t:ReportComputerLogResult>"
                       "<t:LogID>-1</t:LogID></t:ReportComputerLogResponse>"));
  const SendLogResult sent = SendComputerLog(ports_, L"ann@example.com", L"d", L"log", L"EN 1");
  EXPECT_FALSE(sent.sent);
  EXPECT_EQ(SupportFailure::kNone, sent.failure);
  EXPECT_EQ(kMessageReportRefused, sent.message);
}

TEST_F(SupportCallsTest, CallsAnswerFromAWorkerThread) {
  Answer(200, Envelope("<t:ReportComputerLogResponse><t:ReportComputerLogResult>true</t:ReportComputerLogResult>"
                       "<t:LogID>77</t:LogID></t:ReportComputerLogResponse>"));
  const std::wstring version = L"2.0";
  SupportUseCase support(ports_, version);
  RecordingSupport observer;
  support.StartSendLog(L"ann@example.com", L"slow", L"[log]", observer);
  support.Wait(observer);
  ASSERT_EQ(1u, observer.sent.size());
  EXPECT_TRUE(observer.sent[0].sent);
  EXPECT_EQ(kMessageReportSent, observer.sent[0].message);
  EXPECT_NE(std::this_thread::get_id(), observer.thread);
  EXPECT_FALSE(support.IsCalling(observer));
  EXPECT_EQ(77u, ReadRegistryDword(env_.registry(), kSettingsKey, kSupportLogId));

  support.StartQuerySolution(observer);
  support.Wait(observer);
  ASSERT_EQ(1u, observer.status.size());
  EXPECT_FALSE(observer.status[0].call_ok);  // the server has no answer for GetStatus here
  EXPECT_EQ(SupportFailure::kServiceFailed, observer.status[0].failure);
}

// A silent service holds the call until it is cancelled: the cancel ends it at once, and the
// window that asked hears nothing more, whether it cancels or asks again.
TEST_F(SupportCallsTest, CancelEndsACallToASilentServiceAtOnce) {
  FailingHttp silent(FailingHttp::Mode::kSilent);
  Ports ports = ports_;
  ports.http = &silent;
  const std::wstring version = L"2.0";
  SupportUseCase support(ports, version);
  RecordingSupport send_window, solution_window;

  support.StartSendLog(L"ann@example.com", L"slow", L"[log]", send_window);
  ASSERT_TRUE(silent.WaitUntilHeld());
  support.StartQuerySolution(solution_window);  // another window's call goes on beside it
  EXPECT_TRUE(support.IsCalling(send_window));
  const auto began = std::chrono::steady_clock::now();
  support.Cancel(send_window);
  support.Wait(send_window);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
  EXPECT_FALSE(support.IsCalling(send_window));
  EXPECT_TRUE(send_window.sent.empty());

  // Asking again replaces the window's own call under way.
  support.StartQuerySolution(solution_window);
  support.Cancel(solution_window);
  support.Wait(solution_window);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
  EXPECT_TRUE(solution_window.status.empty());
  EXPECT_EQ((std::vector<bool>{true, true, true}), silent.Cancellable());
}

// Every change the solution asks for comes with the verdict the run applies: what the list
// says will be made is made, and what it says will not be done is left, with the same reason.
TEST_F(SupportCallsTest, SolutionListGivesTheRunsVerdictWithItsReason) {
  env_.MakeFile(L"C:\\work\\a.txt", "a");
  env_.MakeFolder(L"C:\\work\\dir");
  env_.MakeFolder(L"C:\\users\\Public\\Documents");
  env_.MakeFile(L"C:\\windows\\system32\\drivers\\etc\\hosts", "h");
  WriteRegistryString(env_.registry(), kHkeyCurrentUser, L"Software\\T", L"v", L"data");
  WriteRegistryString(env_.registry(), kHkeyLocalMachine, L"SYSTEM\\CurrentControlSet\\Services\\x", L"v", L"d");
  dynamic_cast<MemoryProcesses&>(env_.processes()).SetRunning({{800, L"lsass.exe", L""}, {950, L"evil.exe", L""}});
  struct Case {
    const wchar_t* command;
    const wchar_t* change;
    const wchar_t* refusal;  // a part of the reason; "": the change is made
  };
  const Case cases[] = {
      {L"2%C:\\work\\a.txt", L"Delete the file C:\\work\\a.txt", L""},
      {L"3%C:\\work\\dir", L"Delete the folder C:\\work\\dir and everything in it", L""},
      {L"3%C:\\users\\Public", L"Delete the folder C:\\users\\Public and everything in it", L"profile"},
      {L"2%C:\\windows\\system32\\drivers\\etc\\hosts", L"Delete the file C:\\windows\\system32\\drivers\\etc\\hosts",
       L"lies in the Windows folder"},
      {L"4%HKEY_CURRENT_USER:Software\\T:v", L"Delete the registry value \"v\" of HKEY_CURRENT_USER\\Software\\T", L""},
      {L"4%HKEY_LOCAL_MACHINE:SYSTEM\\CurrentControlSet\\Services\\x:v",
       L"Delete the registry value \"v\" of HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\x", L"the system's own settings"},
      {L"1%lsass.exe", L"End the running program lsass.exe (process 800)", L"Windows needs this process"},
      {L"1%evil.exe", L"End the running program evil.exe (process 950)", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const SolutionQueue queue = ParseSolutionScript(ports_, c.command);
    const std::vector<SolutionChange> changes = ListSolutionChanges(queue);
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(c.change, changes[0].change);
    const std::wstring listed = DescribeSolution(queue);
    const std::wstring log = RunSolutionQueue(ports_, queue);
    if (*c.refusal == 0) {
      EXPECT_EQ(L"", changes[0].refusal);
      EXPECT_EQ(std::wstring(kSolutionChangesHeading) + L"\r\n- " + c.change + L".\r\n", listed);
      EXPECT_EQ(std::wstring::npos, log.find(L"not changed")) << log;
    } else {
      EXPECT_NE(std::wstring::npos, changes[0].refusal.find(c.refusal)) << changes[0].refusal;
      EXPECT_EQ(std::wstring(kSolutionRefusedHeading) + L"\r\n- " + c.change + L": will not be done, because " +
                    changes[0].refusal + L".\r\n",
                listed);
      EXPECT_NE(std::wstring::npos, log.find(L" was not changed: " + changes[0].refusal)) << log;
    }
  }
  EXPECT_TRUE(env_.Exists(L"C:\\users\\Public\\Documents"));
  EXPECT_TRUE(env_.Exists(L"C:\\windows\\system32\\drivers\\etc\\hosts"));
  EXPECT_FALSE(env_.Exists(L"C:\\work\\a.txt"));
}

}  // namespace orvane_test
