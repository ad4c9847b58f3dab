// The update check and download threads on in-memory ports: what they ask the server, what
// they post, and that only a complete program named by a signed manifest of a newer version
// replaces the program file, written nowhere but in the program's folder.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/settings.h"
#include "engine/engine.h"
#include "platform/memory/memory_ports.h"
#include "support/recording_observer.h"
#include "support/held_http.h"
#include "update/download_app_new_version.h"
#include "update/replace_program_file.h"

namespace orvane_test {
using namespace orvane;

namespace {

// The fixture's update server: SetUp points server_ here, and every answer registered through
// Serve is keyed by this host and port, so a thread asking any other server would find no answer.
constexpr wchar_t kHost[] = L"127.0.0.1";
constexpr std::uint16_t kPort = 8123;
// Path of the installed program; the download test requires every file change to stay under this
// path's folder, and Leftovers looks beside it for a working file or backup.
constexpr wchar_t kProgram[] = L"C:\\Program Files\\Orvane\\Orvane.exe";

// Copies each char to one byte and back, with no text encoding, so manifests and signatures keep
// their exact bytes.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Str(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

class UpdateTest : public ::testing::Test {
 protected:
  // Every test starts from an installed program whose content is "old program" and a temporary
  // folder named by TMP that exists and is empty, so Leftovers can tell any file an update leaves
  // there.
  void SetUp() override {
    ports_.files.AddFile(kProgram, "old program");
    ports_.files.SetEnvironment(L"TMP", L"C:\\Users\\me\\Temp");
    ports_.files.AddFolder(L"C:\\Users\\me\\Temp");
    // The resource gives the program the product version 3.0.5, the same text the tests pass to
    // the threads as the current version.
    MemoryVersions::Resource resource;
    resource.translations = {{0x0409, 1200}};
    resource.strings[L"\\StringFileInfo\\040904b0\\ProductVersion"] = L"3.0.5";
    ports_.versions.Add(kProgram, resource);
    server_ = UpdateServer{kHost, kPort};
  }
  // Cases that call Serve again for a path already published rely on the later answer taking that
  // path's place.
  void Serve(const std::wstring& path, MemoryHttpAnswer answer) {
    ports_.http.Answer(L"GET", kHost, kPort, path, std::move(answer));
  }
  // A release on the server: size file, program, and the manifest naming them with its
  // signature (under `key`).
  void Publish(const std::string& program, const std::string& version = "3.1.0", std::uint64_t key = 0x5EED) {
    // The size file's body is the decimal byte count, for example "10000" for a 10000-byte
    // program.
    Serve(kSizeFilePath, {200, std::to_string(program.size())});
    Serve(kProgramFilePath, {200, program});
    // The manifest is built from the same content that is served, so size and hash agree unless a
    // case serves something else afterwards.
    PublishManifest(Manifest(version, program.size(), program), key);
  }
  // Manifest text of four newline-ended lines: a header, the version, the size and the SHA-256 of
  // the content as lowercase hex.
  static std::string Manifest(const std::string& version, std::size_t size, const std::string& content) {
    Sha256Digest digest{};
    PortableDigest().Sha256(Bytes(content), &digest);
    std::string hex;
    // Each digest byte becomes two characters, high nibble first: a byte 0xA3 gives "a", then "3",
    // so the 32-byte digest gives 64 characters.
    for (std::uint8_t b : digest) {
      hex += "0123456789abcdef"[b >> 4];
      hex += "0123456789abcdef"[b & 15];
    }
    return "orvane-release-manifest 1\nversion " + version + "\nsize " + std::to_string(size) + "\nsha256 " + hex +
           "\n";
  }
  // The signature covers the manifest's exact bytes; signing under a key other than the default
  // makes the download refuse the release with SignatureWrong.
  void PublishManifest(const std::string& manifest, std::uint64_t key = 0x5EED) {
    Serve(kManifestFilePath, {200, manifest});
    const std::vector<std::uint8_t> sig = MemorySignatures::Sign(Bytes(manifest), key);
    Serve(kSignatureFilePath, {200, std::string(sig.begin(), sig.end())});
  }
  // Report ids in the order the observer recorded them, so tests can compare whole sequences.
  std::vector<Report> Posted() {
    std::vector<Report> ids;
    for (const Reported& m : observer_.Reports()) ids.push_back(m.what);
    return ids;
  }
  // Counts the posts of one id; the comparison adds 1 or 0 for each.
  int Count(Report id) {
    int n = 0;
    for (Report m : Posted()) n += m == id;
    return n;
  }
  // The caller picks the ports, so a test can remove the signature check or slip a holding HTTP
  // port in; after Wait, the thread must report itself stopped and its Running counter back at
  // zero.
  DownloadFailure RunDownload(Ports ports) {
    CDownloadAppNewVersion download(ports, observer_, server_, kProgram, L"3.0.5");
    download.Start();
    download.Wait();
    EXPECT_FALSE(download.IsRunning());
    EXPECT_EQ(download.Running.load(), 0);
    return download.Failure();
  }
  std::string ProgramContent() {
    std::vector<std::uint8_t> bytes;
    ports_.files.ReadFile(kProgram, &bytes);
    return Str(bytes);
  }
  // What an update may leave besides the program: nothing in the temporary folder, and in
  // the program's folder neither the new file's working name nor a backup.
  std::vector<std::wstring> Leftovers() {
    std::vector<std::wstring> found;
    ports_.files.Find(L"C:\\Users\\me\\Temp\\*", [&](const FindEntry& e) {
      if (e.name != L"." && e.name != L"..") found.push_back(L"Temp\\" + e.name);
      return true;
    });
    // The two names an update may create in the program's folder: the working name from
    // NewProgramPath and the program path with ".bak" added.
    for (const std::wstring& path : {NewProgramPath(kProgram), std::wstring(kProgram) + L".bak"})
      if (ports_.files.Exists(path)) found.push_back(path);
    return found;
  }
  // Whether the path was asked for after the first `from` requests.
  bool Requested(const std::wstring& path, std::size_t from) {
    const std::vector<HttpRequest> requests = ports_.http.Requests();
    for (std::size_t i = from; i < requests.size(); ++i)
      if (requests[i].path == path) return true;
    return false;
  }

  MemoryPorts ports_;
  RecordingObserver observer_;
  UpdateServer server_;
};

// The check compares the server's text with the current version as text: any difference, even
// "3.0.4" or a trailing line end, reports an update, while a reply that does not look like a
// version fails the check.
TEST_F(UpdateTest, VersionRulesDecideWhatTheCheckReports) {
  // The answers' fields, in the order the cases use them, are: status, body, whether a length is
  // sent, the byte after which the connection breaks (npos: never), and whether the connection is
  // refused.
  struct Case {
    const char* name;
    MemoryHttpAnswer answer;
    bool connected;
    CheckResult expected;
    CheckProblem problem;
  } cases[] = {
      {"same version", {200, "3.0.5"}, true, CheckResult::NoUpdate, CheckProblem::None},
      {"older version is another version", {200, "3.0.4"}, true, CheckResult::UpdateAvailable, CheckProblem::None},
      {"a line end makes the text differ", {200, "3.0.5\r\n"}, true, CheckResult::UpdateAvailable,
       CheckProblem::None},
      // An answer that names no version says nothing about being up to date.
      {"html error page", {200, "<html><body>error</body></html>"}, true, CheckResult::CheckFailed,
       CheckProblem::NotAVersion},
      {"digits that are no version", {200, "404 Not Found"}, true, CheckResult::CheckFailed,
       CheckProblem::NotAVersion},
      {"empty reply", {200, ""}, true, CheckResult::CheckFailed, CheckProblem::NotAVersion},
      {"error status with a version text", {404, "3.0.6"}, true, CheckResult::CheckFailed,
       CheckProblem::ErrorStatus},
      {"server error", {500, "<html>500</html>"}, true, CheckResult::CheckFailed, CheckProblem::ErrorStatus},
      {"no length", {200, "3.0.6", false}, true, CheckResult::CheckFailed, CheckProblem::NoLength},
      {"connection broken", {200, "3.0.6", true, 2}, true, CheckResult::CheckFailed, CheckProblem::Broken},
      {"connection refused", {200, "3.0.6", true, std::string::npos, true}, true, CheckResult::CheckFailed,
       CheckProblem::Unreachable},
      {"no connection", {200, "3.0.6"}, false, CheckResult::CheckFailed, CheckProblem::NoConnection},
  };
  // Each case sets both the answer and the connected flag, so no case inherits state from the one
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(kVersionFilePath, c.answer);
    ports_.http.SetConnected(c.connected);
    const VersionCheck check = CheckForNewVersion(ports_.http, server_, L"3.0.5");
    EXPECT_EQ(check.result, c.expected);
    EXPECT_EQ(check.problem, c.problem);
  }
  // A long reply is read only up to 4095 bytes, and its text up to 1024 characters.
  Serve(kVersionFilePath, {200, "4" + std::string(10000, '.')});
  ports_.http.SetConnected(true);
  EXPECT_EQ(FetchSmallFile(ports_.http, server_, L"test", kVersionFilePath).bytes.size(), 4095u);
  EXPECT_EQ(CheckForNewVersion(ports_.http, server_, L"3.0.5").server_text.size(), 1024u);
}

// Start, RequestCheck, Wait: the request counter back at zero shows the one request was taken.
TEST_F(UpdateTest, CheckThreadPostsOneResultAndAsksTheConfiguredServer) {
  Serve(kVersionFilePath, {200, "3.1.0"});
  {
    CAutoFindNewVersion check(ports_.All(), observer_, server_, L"3.0.5");
    check.Start();
    check.RequestCheck();
    check.Wait();
    EXPECT_FALSE(check.IsRunning());
    EXPECT_EQ(check.CheckRequested.load(), 0);
  }
  EXPECT_EQ(Posted(), std::vector<Report>{Report::UpdateAvailable});
  const std::vector<HttpRequest> requests = ports_.http.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The check asks this fixed path, with the agent name below, at the configured port.
  EXPECT_EQ(requests[0].path, L"/orvane-latest-version/orvane_version.txt");
  EXPECT_EQ(requests[0].agent, L"AutoFindNewVersion");
  EXPECT_EQ(requests[0].port, kPort);

  // Without a connection the window still learns that the check could not tell.
  observer_.Clear();
  // Set before the second thread is made, so that thread finds no connection and must still post
  // CheckFailed.
  ports_.http.SetConnected(false);
  CAutoFindNewVersion unconnected(ports_.All(), observer_, server_, L"3.0.5");
  unconnected.Start();
  unconnected.RequestCheck();
  unconnected.Wait();
  EXPECT_EQ(Posted(), std::vector<Report>{Report::CheckFailed});
  EXPECT_EQ(unconnected.Problem(), CheckProblem::NoConnection);
}

// With a 100 ms idle limit, a server that never answers ends the check as TimedOut; the
// five-second bound leaves room for slow machines.
TEST_F(UpdateTest, SilentServerEndsTheCheckWithinTheIdleLimit) {
  HttpLimits limits;
  limits.idle_ms = 100;
  ports_.http.SetLimits(limits);
  MemoryHttpAnswer silent{200, "3.1.0"};
  silent.silent = true;
  Serve(kVersionFilePath, silent);
  const auto start = std::chrono::steady_clock::now();
  {
    CAutoFindNewVersion check(ports_.All(), observer_, server_, L"3.0.5");
    check.Start();
    check.RequestCheck();
    check.Wait();
    EXPECT_EQ(check.Result().result, CheckResult::CheckFailed);
    EXPECT_EQ(check.Problem(), CheckProblem::TimedOut);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(Posted(), std::vector<Report>{Report::CheckFailed});
}

TEST_F(UpdateTest, StoppingACheckThatWaitsOnASilentServerEndsItAtOnce) {
  MemoryHttpAnswer silent{200, "3.1.0"};
  silent.silent = true;  // with the product's limits: half a minute
  Serve(kVersionFilePath, silent);
  CAutoFindNewVersion check(ports_.All(), observer_, server_, L"3.0.5");
  check.Start();
  check.RequestCheck();
  // Waiting until the request is stalled makes Stop act on a thread blocked inside the request,
  // not one that has yet to send it.
  ASSERT_TRUE(ports_.http.WaitUntilStalled());
  const auto start = std::chrono::steady_clock::now();
  check.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(check.IsRunning());
  // A stopped check posts nothing, not even CheckFailed.
  EXPECT_TRUE(Posted().empty());
}

TEST_F(UpdateTest, WaitingCheckEndsAtOnceWhenStopped) {
  // A check that was never asked for waits a minute between looks; stopping it must not.
  CAutoFindNewVersion check(ports_.All(), observer_, server_, L"3.0.5");
  check.Start();
  const auto start = std::chrono::steady_clock::now();
  check.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(Posted().empty());
}

TEST_F(UpdateTest, SignedCompleteDownloadReplacesTheProgram) {
  // Progress is posted in blocks of 4096 bytes: after 4096, 8192 and, with the last short block of
  // 1808, 10000.
  const std::string program(10000, 'N');  // three blocks: 4096, 8192, 10000
  Publish(program);
  // Every change the update makes is recorded: none may touch the temporary folder.
  std::vector<std::wstring> changed;
  // Returning true lets every change go through; the gate only records the paths.
  ports_.files.SetMutationGate([&](const std::wstring& path) {
    changed.push_back(path);
    return true;
  });
  EXPECT_EQ(RunDownload(ports_.All()), DownloadFailure::None);
  ports_.files.SetMutationGate(nullptr);
  EXPECT_EQ(ProgramContent(), program);
  EXPECT_EQ(Leftovers(), std::vector<std::wstring>{});
  for (const std::wstring& path : changed) {
    SCOPED_TRACE(testing::PrintToString(path));
    // rfind with start 0 matches only at the beginning, so each changed path must lie in the
    // program's folder.
    EXPECT_EQ(path.rfind(L"C:\\Program Files\\Orvane\\", 0), 0u);
  }
  // The new file was flushed before it took the program's place: a power loss now keeps it.
  ports_.files.SimulatePowerLoss();
  EXPECT_EQ(ProgramContent(), program);
  const std::vector<Reported> m = observer_.Reports();
  // Six reports in order: DownloadBegun with the total size in first, three progress reports with
  // the bytes so far, DownloadDone, then UpdateInstalled.
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[0].what, Report::DownloadBegun);
  EXPECT_EQ(m[0].first, 10000);
  EXPECT_EQ(m[1].first, 4096);
  EXPECT_EQ(m[2].first, 8192);
  EXPECT_EQ(m[3].first, 10000);
  EXPECT_EQ(m[4].what, Report::DownloadDone);
  EXPECT_EQ(m[5].what, Report::UpdateInstalled);
}

// Each case first publishes a valid 5000-byte release of version 3.1.0, then serve replaces one
// piece of it; every refusal must leave the old program, no leftovers and exactly one
// UpdateFailed.
TEST_F(UpdateTest, IncompleteUnsignedOrOlderReleasesNeverReplaceTheProgram) {
  const std::string program(5000, 'N');
  const std::string other(5000, 'O');
  struct Case {
    const char* name;
    std::function<void()> serve;
    DownloadFailure expected;
    // When false, the test also checks that the program file was never requested during the case.
    bool program_fetched;  // whether the refusal may come only after the download
  } cases[] = {
      {"tampered program", [&] { Serve(kProgramFilePath, {200, std::string(4999, 'N') + "X"}); },
       DownloadFailure::HashMismatch, true},
      {"manifest naming another hash", [&] { PublishManifest(Manifest("3.1.0", program.size(), other)); },
       DownloadFailure::HashMismatch, true},
      {"manifest naming another size", [&] { PublishManifest(Manifest("3.1.0", 4000, program)); },
       DownloadFailure::SizeMismatch, false},
      {"manifest signed under another key", [&] { Publish(program, "3.1.0", 77); }, DownloadFailure::SignatureWrong,
       false},
      {"signature missing", [&] { Serve(kSignatureFilePath, {404, "<html>not found</html>"}); },
       DownloadFailure::SignatureMissing, false},
      {"manifest missing", [&] { Serve(kManifestFilePath, {404, "<html>not found</html>"}); },
       DownloadFailure::SignatureMissing, false},
      {"manifest signed but malformed",
       [&] { PublishManifest(Manifest("3.1.0", program.size(), program) + "note\n"); },
       DownloadFailure::ManifestMalformed, false},
      {"older signed version", [&] { Publish(program, "3.0.4"); }, DownloadFailure::NotNewer, false},
      {"same signed version", [&] { Publish(program, "3.0.5"); }, DownloadFailure::NotNewer, false},
      {"newer by number though older as text", [&] { Publish(program, "3.0.10"); }, DownloadFailure::None, true},
      {"announced larger than the limit", [&] { Serve(kSizeFilePath, {200, std::to_string(kMaxProgramSize + 1)}); },
       DownloadFailure::TooLarge, false},
      {"truncated program", [&] { Serve(kProgramFilePath, {200, program.substr(0, 4200)}); },
       DownloadFailure::WrongSize, true},
      {"longer than announced",
       [&] {
         // Size file and manifest agree on 4000 bytes and the hash of the first 4000, but the
         // served program, still the 5000 bytes from Publish, runs past the announced size.
         Serve(kSizeFilePath, {200, "4000"});
         PublishManifest(Manifest("3.1.0", 4000, program.substr(0, 4000)));
       },
       DownloadFailure::WrongSize, true},
      {"not found page", [&] { Serve(kProgramFilePath, {404, "<html>not found</html>"}); },
       DownloadFailure::TransferFailed, true},
      {"server error page", [&] { Serve(kProgramFilePath, {500, "<html>error</html>"}); },
       DownloadFailure::TransferFailed, true},
      {"connection broken", [&] {
         MemoryHttpAnswer broken{200, program};
         broken.break_after = 4096;
         Serve(kProgramFilePath, broken);
       },
       DownloadFailure::TransferFailed, true},
      {"size file without length", [&] { Serve(kSizeFilePath, {200, "5000", false}); },
       DownloadFailure::SizeUnreadable, false},
      {"size file missing", [&] { Serve(kSizeFilePath, {404, "<html>404</html>"}); },
       DownloadFailure::SizeUnreadable, false},
      {"size file not a number", [&] { Serve(kSizeFilePath, {200, "unknown"}); }, DownloadFailure::SizeUnreadable,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    observer_.Clear();
    // Puts the old program back, since the version 3.0.10 case really replaces it and later cases
    // expect "old program".
    ports_.files.AddFile(kProgram, "old program");
    const std::size_t asked_before = ports_.http.Requests().size();
    // Publishing again restores the pieces that the previous case replaced.
    Publish(program);
    c.serve();
    EXPECT_EQ(RunDownload(ports_.All()), c.expected);
    EXPECT_EQ(Leftovers(), std::vector<std::wstring>{});
    if (c.expected == DownloadFailure::None) {
      // The one release here that is newer: by number, though the text compares the other way.
      EXPECT_EQ(ProgramContent(), program);
      continue;
    }
    EXPECT_EQ(ProgramContent(), "old program");
    // Refusals that need no program are made before a byte of it is asked for.
    if (!c.program_fetched) { EXPECT_FALSE(Requested(kProgramFilePath, asked_before)); }
    // The window always learns the end: the failure once, never an installation.
    EXPECT_EQ(Count(Report::UpdateFailed), 1);
    EXPECT_EQ(Count(Report::UpdateInstalled), 0);
  }
}

TEST_F(UpdateTest, UnwritableProgramFolderKeepsTheOldProgram) {
  Publish(std::string(10000, 'N'));
  // The disk fills up while the new file is written: no part of it may stay.
  ports_.files.SetFreeSpace(6000);
  EXPECT_EQ(RunDownload(ports_.All()), DownloadFailure::ReplaceFailed);
  ports_.files.SetFreeSpace(-1);
  EXPECT_EQ(ProgramContent(), "old program");
  EXPECT_EQ(Leftovers(), std::vector<std::wstring>{});

  // A working file left by an update cut short is replaced, not written through.
  ports_.files.AddFile(NewProgramPath(kProgram), "half a program");
  EXPECT_EQ(RunDownload(ports_.All()), DownloadFailure::None);
  EXPECT_EQ(ProgramContent(), std::string(10000, 'N'));
  EXPECT_EQ(Leftovers(), std::vector<std::wstring>{});
}

TEST_F(UpdateTest, OldProgramReturnsWhenTheNewOneCannotBeMovedIn) {
  Publish("new program");
  // Once the old file is out of the way, moving the new one in is refused (say a scanner
  // holds it); what follows is allowed again.
  bool old_moved_away = false;
  int refused = 0;
  // The first change to the working name after the backup exists is refused once; the comma
  // expression counts the refusal and returns false, and every later change is allowed.
  ports_.files.SetMutationGate([&](const std::wstring& path) {
    if (path == std::wstring(kProgram) + L".bak") old_moved_away = true;
    if (old_moved_away && refused == 0 && path == NewProgramPath(kProgram)) return ++refused, false;
    return true;
  });
  // The move into place fails after the old file became the backup, so the backup must be moved
  // back: the old content returns and no backup remains.
  EXPECT_EQ(RunDownload(ports_.All()), DownloadFailure::ReplaceFailed);
  EXPECT_TRUE(old_moved_away);
  EXPECT_EQ(refused, 1);
  ports_.files.SetMutationGate(nullptr);
  EXPECT_EQ(ProgramContent(), "old program");
  EXPECT_EQ(Leftovers(), std::vector<std::wstring>{});
  EXPECT_EQ(Count(Report::UpdateFailed), 1);
}

TEST_F(UpdateTest, WithoutSignatureCheckNothingIsInstalled) {
  Publish("new program");
  Ports ports = ports_.All();
  // Without a signature checker the release is treated as wrongly signed, not as unchecked.
  ports.signatures = nullptr;
  EXPECT_EQ(RunDownload(ports), DownloadFailure::SignatureWrong);
  EXPECT_EQ(ProgramContent(), "old program");
}

TEST_F(UpdateTest, AbortedDownloadPostsNothingFurther) {
  Publish(std::string(9000, 'N'));
  // The held port keeps requests waiting until Release, so Abort is called while the thread is
  // inside a request.
  HeldHttp held(ports_.http);
  Ports ports = ports_.All();
  ports.http = &held;
  CDownloadAppNewVersion download(ports, observer_, server_, kProgram, L"3.0.5");
  download.Start();
  ASSERT_TRUE(held.WaitUntilHeld());
  // Release comes from another thread after 50 ms, while Abort in this thread waits for the
  // download thread to end.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    held.Release();
  });
  download.Abort();  // waits for the thread
  releaser.join();
  EXPECT_FALSE(download.IsRunning());
  EXPECT_EQ(download.Failure(), DownloadFailure::Aborted);
  // An aborted download posts neither a failure nor an installation.
  EXPECT_EQ(Count(Report::UpdateFailed) + Count(Report::UpdateInstalled), 0);
  EXPECT_EQ(ProgramContent(), "old program");
  EXPECT_EQ(Leftovers(), std::vector<std::wstring>{});
}

// A server that stops answering, before the reply or in the middle of the program, ends the
// update within the idle limit; Abort ends it at once. Neither leaves a byte behind.
TEST_F(UpdateTest, StalledDownloadEndsByTimeOutOrAbortLeavingNothing) {
  const std::string program(10000, 'N');
  struct Case {
    const char* name;
    const wchar_t* path;
    // A size stops the answer after that many bytes: 4096 lets the program's first block through.
    std::size_t stall_after;  // npos: silent from the start
    bool abort;
    DownloadFailure expected;
  } cases[] = {
      {"silent size file", kSizeFilePath, std::string::npos, false, DownloadFailure::TimedOut},
      {"silent signature", kSignatureFilePath, std::string::npos, false, DownloadFailure::TimedOut},
      {"program stalls after a block", kProgramFilePath, 4096, false, DownloadFailure::TimedOut},
      {"abort while the program stalls", kProgramFilePath, 4096, true, DownloadFailure::Aborted},
      {"abort while the size file is silent", kSizeFilePath, std::string::npos, true, DownloadFailure::Aborted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    observer_.Clear();
    HttpLimits limits;
    // A fresh HttpLimits is set on each case, so the abort cases run with the default limits,
    // under which only the abort can end them in time.
    if (!c.abort) limits.idle_ms = 100;  // an abort must not need the limit
    ports_.http.SetLimits(limits);
    Publish(program);
    MemoryHttpAnswer stalled{200, c.path == kProgramFilePath ? program : std::to_string(program.size())};
    // The signature answer carries some body; it stalls before any of it arrives.
    if (c.path == kSignatureFilePath) stalled.body = "signature";
    if (c.stall_after == std::string::npos)
      stalled.silent = true;
    else
      stalled.stall_after = c.stall_after;
    Serve(c.path, stalled);

    const auto start = std::chrono::steady_clock::now();
    {
      CDownloadAppNewVersion download(ports_.All(), observer_, server_, kProgram, L"3.0.5");
      download.Start();
      if (c.abort) {
        // Aborting only after the request has stalled makes the abort land inside the waiting
        // transfer.
        ASSERT_TRUE(ports_.http.WaitUntilStalled());
        download.Abort();
      } else {
        download.Wait();
      }
      EXPECT_FALSE(download.IsRunning());
      EXPECT_EQ(download.Failure(), c.expected);
    }
    // The block above destroys the download thread, so the time includes its end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ProgramContent(), "old program");
    EXPECT_EQ(Leftovers(), std::vector<std::wstring>{});
    // A time-out is told to the window once; an abort is not told at all.
    EXPECT_EQ(Count(Report::UpdateFailed), c.abort ? 0 : 1);
    EXPECT_EQ(Count(Report::UpdateInstalled), 0);
  }
}

TEST_F(UpdateTest, EngineNeverReplacesARunningUpdateThread) {
  Serve(kVersionFilePath, {200, "3.1.0"});
  Publish("new program");
  HeldHttp held(ports_.http);
  Ports ports = ports_.All();
  ports.http = &held;
  // The engine takes its server from the settings, so these point it at the fixture's answers.
  SetSetting(ports_.registry, kSettingUpdateServer, kHost);
  SetSetting(ports_.registry, kSettingUpdatePort, std::to_wstring(kPort));
  NoPacing pacing;
  CPelluraEngine engine(ports, pacing);

  engine.Update().StartCheck(observer_);
  // The check's request is held, so the check is still running when the Update click is repeated.
  ASSERT_TRUE(held.WaitUntilHeld());
  CAutoFindNewVersion* check = engine.Update().CheckThread();
  engine.Update().StartCheck(observer_);  // a second Update click while the check runs
  // A running check stays; the second click neither replaces nor adds one.
  EXPECT_EQ(engine.Update().CheckThread(), check);

  ASSERT_TRUE(engine.Update().StartDownload(observer_));
  CDownloadAppNewVersion* download = engine.Update().DownloadThread();
  EXPECT_TRUE(engine.Update().IsUpdating());
  // A second download start is refused while the first runs, and the running thread stays in
  // place.
  EXPECT_FALSE(engine.Update().StartDownload(observer_));  // "update available" again during the download
  EXPECT_EQ(engine.Update().DownloadThread(), download);

  held.Release();
  check->Wait();
  download->Wait();
  EXPECT_FALSE(engine.Update().IsUpdating());
  // The single UpdateAvailable shows the repeated click started no second check.
  EXPECT_EQ(Count(Report::UpdateAvailable), 1);
  EXPECT_EQ(Count(Report::UpdateInstalled), 1);
  EXPECT_EQ(ProgramContent(), "new program");

  // A finished check is replaced by a new one, which checks at once.
  engine.Update().StartCheck(observer_);
  EXPECT_NE(engine.Update().CheckThread(), nullptr);
  engine.Update().CheckThread()->Wait();
  EXPECT_EQ(Count(Report::UpdateAvailable), 2);
}

TEST_F(UpdateTest, RestartStartsTheRelaunchProgramInTheProgramFolder) {
  NoPacing pacing;
  CPelluraEngine engine(ports_.All(), pacing);
  // Restarting starts tellomir.exe from the installed program's folder, with that folder as the
  // working folder.
  EXPECT_TRUE(engine.Update().RestartAfterUpdate());
  const std::vector<ProgramStart> starts = ports_.processes.Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].application, L"C:\\Program Files\\Orvane\\tellomir.exe");
  EXPECT_EQ(starts[0].folder, L"C:\\Program Files\\Orvane");
  // After FailStart makes starting this program fail, RestartAfterUpdate returns false.
  ports_.processes.FailStart(L"C:\\Program Files\\Orvane\\tellomir.exe", 2);
  EXPECT_FALSE(engine.Update().RestartAfterUpdate());
}

TEST(UpdateServerTest, AddressesAndSizesParse) {
  struct Case {
    const wchar_t* text;
    bool ok;
    const wchar_t* host;
    std::uint16_t port;
  } cases[] = {
      {L"update.orvane.example", true, L"update.orvane.example", 80},
      {L"http://127.0.0.1:8123/", true, L"127.0.0.1", 8123},
      {L"127.0.0.1:65535", true, L"127.0.0.1", 65535},
      {L"https://127.0.0.1", false, L"", 0},
      {L"127.0.0.1:0", false, L"", 0},
      {L"127.0.0.1:70000", false, L"", 0},
      {L"http://host/path", false, L"", 0},
      {L"", false, L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    UpdateServer server;
    ASSERT_EQ(ParseUpdateServer(c.text, &server), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(server.host, c.host);
    EXPECT_EQ(server.port, c.port);
  }
  // Announced sizes skip leading spaces, keep a sign, stop at the first non-digit ("12abc" gives
  // 12), and give 0 when no digits come first.
  EXPECT_EQ(ParseAnnouncedSize(L"  2048\r\n"), 2048);
  EXPECT_EQ(ParseAnnouncedSize(L"12abc"), 12);
  EXPECT_EQ(ParseAnnouncedSize(L"-5"), -5);
  EXPECT_EQ(ParseAnnouncedSize(L"abc"), 0);
}

// Without settings the server is the default host at port 80; a port setting that is not a number,
// such as "http", also falls back to 80.
TEST_F(UpdateTest, ServerComesFromTheSettingsWithDefaults) {
  EXPECT_EQ(UpdateServerFromSettings(ports_.registry).host, kDefaultUpdateHost);
  EXPECT_EQ(UpdateServerFromSettings(ports_.registry).port, 80);
  SetSetting(ports_.registry, kSettingUpdateServer, L"127.0.0.1");
  SetSetting(ports_.registry, kSettingUpdatePort, L"8123");
  EXPECT_EQ(UpdateServerFromSettings(ports_.registry).host, L"127.0.0.1");
  EXPECT_EQ(UpdateServerFromSettings(ports_.registry).port, 8123);
  SetSetting(ports_.registry, kSettingUpdatePort, L"http");
  EXPECT_EQ(UpdateServerFromSettings(ports_.registry).port, 80);
}

}  // namespace
}  // namespace orvane_test
