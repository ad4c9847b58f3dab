// The main window's side of an update, in this process: the check at start, the question,
// the download window and its closing, the messages at the end and the restart. The server
// and the signature check are in-memory here (the real ones run in the end-to-end test); the
// program file replaced is a scratch copy, never this test's own.
#include <windows.h>

#include <chrono>

#include <gtest/gtest.h>

#include <thread>

#include "platform/memory/memory_http.h"
#include "platform/memory/memory_processes.h"
#include "platform/memory/memory_signatures.h"
#include "platform/memory/memory_versions.h"
#include "platform/memory/portable_digest.h"
#include "core/settings.h"
#include "scan/scan_pacing.h"
#include "support/held_http.h"
#include "support/test_env.h"
#include "support/window_driver.h"
#include "ui/logic/main_window_layout.h"
#include "ui/windows/main_window.h"
#include "update/update_server.h"

namespace orvane_test {
using namespace orvane;

namespace {

constexpr wchar_t kInstalledQuestion[] = L"A new version of Orvane is available. Do you want to download it now?";
constexpr wchar_t kFailed[] = L"The new version was not downloaded successfully. You need to download it again";
constexpr wchar_t kRefused[] = L"The new version was refused; Orvane was left as it is.";
constexpr wchar_t kSignatureFailed[] =
    L"The downloaded file failed its signature check and was discarded. Please try again later or contact support.";

// Says Yes to the update question and records every message.
class AnsweringPrompts : public UserPrompts {
 public:
  int Show(HWND, const std::wstring& text, const std::wstring&, UINT flags) override {
    shown.push_back(text);
    return (flags & MB_YESNO) ? IDYES : IDOK;
  }
  std::vector<std::wstring> shown;
};

class UpdateWindowTest : public ::testing::Test {
 protected:
  UpdateWindowTest() {
    TestEnv::Get().Reset();
    program_ = TestEnv::Get().Scratch() + L"\\app\\Orvane.exe";
    TestEnv::Get().MakeFile(program_, "old program");
    MemoryVersions::Resource resource;
    resource.translations = {{0x0409, 1200}};
    resource.strings[L"\\StringFileInfo\\040904b0\\ProductVersion"] = L"6.0";
    versions_.Add(program_, resource);
  }
  ~UpdateWindowTest() override {
    window_.reset();
    TestEnv::Get().Reset();
  }
  void Serve(const std::wstring& path, MemoryHttpAnswer answer) {
    http_.Answer(L"GET", kDefaultUpdateHost, 80, path, std::move(answer));
  }
  // The release and its manifest, signed unless told otherwise, naming `version`.
  void Publish(const std::string& program, bool signed_release = true, const std::string& version = "7.0.0") {
    Serve(kVersionFilePath, {200, version});
    Serve(kSizeFilePath, {200, std::to_string(program.size())});
    Serve(kProgramFilePath, {200, program});
    Sha256Digest digest{};
    PortableDigest().Sha256(std::vector<std::uint8_t>(program.begin(), program.end()), &digest);
    std::string manifest = "orvane-release-manifest 1\nversion " + version + "\nsize " +
                           std::to_string(program.size()) + "\nsha256 ";
    for (std::uint8_t b : digest) {
      manifest += "0123456789abcdef"[b >> 4];
      manifest += "0123456789abcdef"[b & 15];
    }
    manifest += "\n";
    Serve(kManifestFilePath, {200, manifest});
    if (signed_release) {
      const auto sig = MemorySignatures::Sign(std::vector<std::uint8_t>(manifest.begin(), manifest.end()));
      Serve(kSignatureFilePath, {200, std::string(sig.begin(), sig.end())});
    }
  }
  // The program folder holds the program and nothing else an update made.
  std::vector<std::wstring> ProgramFolder() {
    std::vector<std::wstring> names;
    TestEnv::Get().files().Find(TestEnv::Get().Scratch() + L"\\app\\*", [&](const FindEntry& e) {
      if (e.name != L"." && e.name != L"..") names.push_back(e.name);
      return true;
    });
    return names;
  }
  CScanDialog& Open(HttpPort* http = nullptr) {
    MainWindowOptions options;
    options.pacing = &pacing_;
    options.prompts = &prompts_;
    options.connected = [] { return true; };
    options.http = http ? http : &http_;
    options.signatures = &signatures_;
    options.versions = &versions_;
    options.processes = &processes_;
    options.updated_program = program_;
    window_ = std::make_unique<CScanDialog>(options);
    EXPECT_TRUE(window_->Create());
    return *window_;
  }
  bool Shown(const std::wstring& text) {
    for (const std::wstring& s : prompts_.shown)
      if (s == text) return true;
    return false;
  }
  std::string ProgramContent() {
    std::vector<std::uint8_t> bytes;
    TestEnv::Get().files().ReadFile(program_, &bytes);
    return std::string(bytes.begin(), bytes.end());
  }
  bool WaitUntilShown(const std::wstring& text) {
    return PumpUntil(window_->hwnd(), [&] { return Shown(text) && !window_->engine().Update().IsUpdating(); }, 20000);
  }

  NoPacing pacing_;
  AnsweringPrompts prompts_;
  MemoryHttp http_;
  MemorySignatures signatures_;
  MemoryVersions versions_;
  MemoryProcesses processes_;
  std::wstring program_;
  std::unique_ptr<CScanDialog> window_;
};

}  // namespace

TEST_F(UpdateWindowTest, AcceptedUpdateDownloadsInstallsAndRestarts) {
  Publish(std::string(20000, 'N'));
  CScanDialog& w = Open();
  const std::wstring congratulations =
      L"Congratulations! You have successfully updated Orvane.\nThe program will be automatically restarted. "
      L"Please click OK to proceed.";
  ASSERT_TRUE(WaitUntilShown(congratulations));
  EXPECT_EQ(prompts_.shown, (std::vector<std::wstring>{kInstalledQuestion, congratulations}));
  EXPECT_EQ(TextOf(GetDlgItem(w.hwnd(), main_ids::kUpdateStatus)), L"Available");
  EXPECT_FALSE(w.Download().IsOpen());
  EXPECT_EQ(ProgramContent(), std::string(20000, 'N'));
  EXPECT_EQ(ProgramFolder(), std::vector<std::wstring>{L"Orvane.exe"});
  const std::vector<ProgramStart> starts = processes_.Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_NE(starts[0].application.find(L"\\tellomir.exe"), std::wstring::npos);
}

TEST_F(UpdateWindowTest, RefusedDownloadsCloseTheWindowAndSaySo) {
  // A refused release says that trying again will not help; a failed transfer that it may.
  // Either way the reason follows.
  struct Case {
    const char* name;
    std::function<void()> serve;
    std::wstring said;
  } cases[] = {
      {"unsigned", [&] { Publish(std::string(9000, 'N'), false); },
       std::wstring(kSignatureFailed) + L"\n\nThe new version carries no signature."},
      {"older signed version", [&] { Publish(std::string(9000, 'N'), true, "5.9.9"); },
       std::wstring(kRefused) + L"\n\nThe offered version is not newer than the installed one."},
      {"tampered", [&] {
         Publish(std::string(9000, 'N'));
         Serve(kProgramFilePath, {200, std::string(8999, 'N') + "X"});
       },
       std::wstring(kSignatureFailed) + L"\n\nThe download does not match the SHA-256 the signed manifest names."},
      {"size file without length", [&] {
         Publish(std::string(9000, 'N'));
         Serve(kSizeFilePath, {200, "9000", false});
       },
       std::wstring(kFailed) + L"\n\nThe size of the new version could not be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.shown.clear();
    c.serve();
    CScanDialog& w = Open();
    ASSERT_TRUE(WaitUntilShown(c.said));
    EXPECT_FALSE(w.Download().IsOpen());
    EXPECT_EQ(ProgramContent(), "old program");
    EXPECT_EQ(ProgramFolder(), std::vector<std::wstring>{L"Orvane.exe"});
    EXPECT_TRUE(processes_.Starts().empty());
    window_.reset();
  }
}

TEST_F(UpdateWindowTest, ExitWaitsWhileTheDownloadRuns) {
  Publish(std::string(9000, 'N'));
  Serve(kVersionFilePath, {200, "7.0.0"});
  // The check and the size file are answered; the program file is held.
  HeldHttp held(http_, kProgramFilePath);
  CScanDialog& w = Open(&held);
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return held.IsHeld(); }, 20000));
  EXPECT_TRUE(w.Download().IsOpen());
  // Exit and close (without the tray) must not cut the download short.
  SetSetting(TestEnv::Get().registry(), kSettingShowInTaskbarOnClose, L"false");
  SendMessageW(w.hwnd(), WM_COMMAND, main_ids::kTrayExit, 0);
  SendMessageW(w.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(w.Ended());
  EXPECT_TRUE(Shown(L"Please wait for the update to complete."));
  held.Release();
  ASSERT_TRUE(WaitUntilShown(L"Congratulations! You have successfully updated Orvane.\nThe program will be "
                             L"automatically restarted. Please click OK to proceed."));
  EXPECT_EQ(ProgramContent(), std::string(9000, 'N'));
}

TEST_F(UpdateWindowTest, TheDownloadWindowIsTheOneOverTheMainWindow) {
  Publish(std::string(9000, 'N'));
  HeldHttp held(http_, kProgramFilePath);
  CScanDialog& w = Open(&held);
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return held.IsHeld(); }, 20000));
  ASSERT_TRUE(w.Download().IsOpen());
  EXPECT_EQ(w.KeyWindow(), w.Download().hwnd()) << "keys go to the download";
  // The tray brings it forward instead of opening another window or a scan over it.
  for (int command : {main_ids::kTraySendLog, main_ids::kTrayCustomSolution, main_ids::kTrayScan})
    SendMessageW(w.hwnd(), WM_COMMAND, command, 0);
  EXPECT_FALSE(w.SendLog().IsOpen());
  EXPECT_FALSE(w.CustomSolution().IsOpen());
  EXPECT_FALSE(w.ScanShownHere());
  EXPECT_EQ(w.ScansStarted(), 0);
  // A window the flow had open beside it closes: the main window stays disabled under the
  // download, which keeps the keys.
  ASSERT_TRUE(w.NoErrors().Open(w.hwnd(), nullptr));
  w.NoErrors().EndWith(IDOK);
  EXPECT_FALSE(IsWindowEnabled(w.hwnd()));
  EXPECT_EQ(w.KeyWindow(), w.Download().hwnd());
  // Escape is its Abort, which waits for the transfer to stop (the hold ends a moment later).
  SetFocus(w.Download().hwnd());
  std::thread release([&] {
    Sleep(300);
    held.Release();
  });
  Key(w.KeyWindow(), VK_ESCAPE);
  release.join();
  EXPECT_FALSE(w.Download().IsOpen());
  EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
  EXPECT_EQ(w.KeyWindow(), w.hwnd());
}

TEST_F(UpdateWindowTest, UpdateButtonReportsNoUpdateOnce) {
  Serve(kVersionFilePath, {200, "6.0"});
  CScanDialog& w = Open();
  // The check at start reports nothing: automatic updates are off.
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] {
    return TextOf(GetDlgItem(w.hwnd(), main_ids::kUpdateStatus)) == L"Not ready yet";
  }, 20000));
  EXPECT_TRUE(prompts_.shown.empty());
  SendMessageW(GetDlgItem(w.hwnd(), main_ids::kUpdate), BM_CLICK, 0, 0);
  const std::wstring none = L"No updates available. The latest version of Orvane is already installed on your PC.";
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return Shown(none); }, 20000));
  EXPECT_EQ(prompts_.shown.size(), 1u);
}

// A version file that cannot be had ends "Checking..." at start-up, and the Update button
// says why instead of staying silent.
TEST_F(UpdateWindowTest, CheckThatCouldNotTellSaysSoBesideUpdatesAndFromTheButton) {
  struct Case {
    const char* name;
    MemoryHttpAnswer answer;
    const wchar_t* reason;
  } cases[] = {
      {"version file not found", {404, "<html>404 Not Found</html>"}, L"the update server answered with an error"},
      {"maintenance page", {200, "<html>maintenance</html>"}, L"the update server's version file holds no version number"},
      {"refused connection", {200, "6.1", true, std::string::npos, true}, L"the update server could not be reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.shown.clear();
    Serve(kVersionFilePath, c.answer);
    CScanDialog& w = Open();
    ASSERT_TRUE(PumpUntil(w.hwnd(), [&] {
      return TextOf(GetDlgItem(w.hwnd(), main_ids::kUpdateStatus)) == L"Could not check";
    }, 20000));
    EXPECT_TRUE(prompts_.shown.empty());  // automatic updates are off: the status only
    SendMessageW(GetDlgItem(w.hwnd(), main_ids::kUpdate), BM_CLICK, 0, 0);
    const std::wstring said =
        std::wstring(L"Orvane could not check for updates: ") + c.reason + L".\nPlease try again later.";
    ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return Shown(said); }, 20000));
    EXPECT_EQ(prompts_.shown.size(), 1u);
    window_.reset();
  }
}

// Abort while the server has stopped sending in the middle of the program: the window and
// the download end at once (the product's limits would wait half a minute), nothing is said
// and nothing is left.
TEST_F(UpdateWindowTest, AbortEndsAStalledDownloadAtOnce) {
  Publish(std::string(20000, 'N'));
  MemoryHttpAnswer stalled{200, std::string(20000, 'N')};
  stalled.stall_after = 8192;
  Serve(kProgramFilePath, stalled);
  CScanDialog& w = Open();
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return w.Download().IsOpen(); }, 20000));
  ASSERT_TRUE(http_.WaitUntilStalled());
  // The download itself ends at once (the product's limit would wait half a minute): Abort
  // is this call and then the window's going, which is not timed here because under Wine
  // without a window manager destroying a top-level window waits about 2 s for the X server.
  const auto start = std::chrono::steady_clock::now();
  w.engine().Update().AbortDownload();
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count(),
            1000);
  EXPECT_FALSE(w.engine().Update().IsUpdating());
  Click(GetDlgItem(w.Download().hwnd(), download_ids::kAbort));
  ASSERT_TRUE(PumpUntil(w.hwnd(), [&] { return !w.Download().IsOpen(); }, 20000));
  Pump(w.hwnd(), 200);
  EXPECT_EQ(prompts_.shown, std::vector<std::wstring>{kInstalledQuestion});
  EXPECT_EQ(ProgramContent(), "old program");
  EXPECT_EQ(ProgramFolder(), std::vector<std::wstring>{L"Orvane.exe"});
}

}  // namespace orvane_test
