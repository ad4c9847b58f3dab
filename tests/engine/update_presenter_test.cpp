// The main window's update decisions: texts, buttons, the download window and when a result
// is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/logic/update_presenter.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Message texts are compared exactly, so a change in wording must be made here too.
constexpr wchar_t kNoConnection[] = L"No internet connection available. Please check your connection.";
constexpr wchar_t kSignatureFailed[] =
    L"The downloaded file failed its signature check and was discarded. Please try again later or contact support.";
constexpr wchar_t kNoUpdates[] = L"No updates available. The latest version of Orvane is already installed on your PC.";

// Which presenter entry a Step drives: ProgramStarted, CheckRequested or SettingsSaved.
enum class Ask : std::uint8_t { Start, Request, Settings };

// One call on the presenter; cases chain several steps to reach a state.
struct Step {
  Ask ask;
  bool setting_or_connected;  // Start: automatic updates on; Request: connected; Settings: automatic updates on
  bool connected;             // Start only
};

// Passes the step's flags to the entry chosen by ask; only ProgramStarted reads the second flag.
UpdateReply Apply(UpdatePresenter& p, const Step& s) {
  switch (s.ask) {
    case Ask::Start:
      return p.ProgramStarted(s.setting_or_connected, s.connected);
    case Ask::Request:
      return p.CheckRequested(s.setting_or_connected);
    case Ask::Settings:
      return p.SettingsSaved(s.setting_or_connected);
  }
  // Reached only for a value outside the three enumerators, returning a default reply.
  return {};
}

}  // namespace

TEST(UpdatePresenter, ACheckStartsWhenConnectedAndItsResultIsToldWhenAsked) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    UpdateNext last_next;         // the reply to the last step
    const wchar_t* last_message;  // empty: none
    bool told;                    // a following "no update" is told
    const wchar_t* last_status;   // null: the status is left as it is
  };
  // Whether the result is told follows who asked: a start with automatic updates on or the user's
  // own request tells it, while a start with them off, or saved settings, checks quietly.
  const Case cases[] = {
      {"start, automatic updates on", {{Ask::Start, true, true}}, UpdateNext::StartCheck, L"", true, nullptr},
      {"start, automatic updates off", {{Ask::Start, false, true}}, UpdateNext::StartCheck, L"", false, nullptr},
      // No message, but "Checking..." must not stay when no check starts.
      {"start without a connection says so in the status only",
       {{Ask::Start, true, false}},
       UpdateNext::Nothing,
       L"",
       true,
       L"No connection"},
      {"user's check", {{Ask::Start, false, true}, {Ask::Request, true, false}}, UpdateNext::StartCheck, L"", true,
       nullptr},
      {"user's check without a connection",
       {{Ask::Start, false, false}, {Ask::Request, false, false}},
       UpdateNext::Nothing,
       kNoConnection,
       true,
       L"No connection"},
      {"settings saved, automatic updates on: a quiet check",
       {{Ask::Start, false, true}, {Ask::Settings, true, false}},
       UpdateNext::StartCheck,
       L"",
       false,
       nullptr},
      {"settings saved, automatic updates off", {{Ask::Settings, false, false}}, UpdateNext::Nothing, L"", false,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh presenter per case, because whether a result has been told is state the presenter
    // keeps between calls.
    UpdatePresenter p;
    UpdateReply reply;
    // Only the reply to the last step is checked; earlier steps just set the presenter's state.
    for (const Step& s : c.steps) reply = Apply(p, s);
    EXPECT_EQ(reply.next, c.last_next);
    EXPECT_EQ(reply.message, c.last_message);
    // A prompt is a Notice exactly when the reply carries a message, and None otherwise.
    EXPECT_EQ(reply.prompt, reply.message.empty() ? UpdatePromptKind::None : UpdatePromptKind::Notice);
    // A case with a status text expects a Plain look with it; a null one expects the status left
    // Unchanged.
    if (c.last_status) {
      EXPECT_EQ(reply.look, UpdateStatusLook::Plain);
      EXPECT_EQ(reply.status, c.last_status);
    } else {
      EXPECT_EQ(reply.look, UpdateStatusLook::Unchanged);
    }

    // Whatever the case, a NoUpdate result sets the plain status "Not ready yet", keeps the
    // download window and starts nothing; only the notice depends on told.
    const UpdateReply none = p.NoUpdate();
    EXPECT_EQ(none.look, UpdateStatusLook::Plain);
    EXPECT_EQ(none.status, L"Not ready yet");
    EXPECT_EQ(none.download, DownloadWindowEnd::Keep);
    EXPECT_EQ(none.next, UpdateNext::Nothing);
    if (c.told) {
      EXPECT_EQ(none.prompt, UpdatePromptKind::Notice);
      EXPECT_EQ(none.message, kNoUpdates);
      EXPECT_EQ(none.caption, L"Updates");
    } else {
      EXPECT_EQ(none.prompt, UpdatePromptKind::None);
      EXPECT_EQ(none.message, L"");
    }
    // A result is told once; the next quiet check shows the status only.
    EXPECT_EQ(p.NoUpdate().prompt, UpdatePromptKind::None);
  }
}

TEST(UpdatePresenter, AnAvailableVersionIsOfferedUnlessADownloadIsUnderWay) {
  for (bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "download busy" : "no download");
    UpdatePresenter p;
    // The user's own request, so a later NoUpdate is told.
    p.CheckRequested(true);
    // With busy true the status still turns to the Alert "Available", but no question is asked and
    // nothing follows, so a running download is not offered a second one.
    const UpdateReply reply = p.UpdateAvailable(busy);
    EXPECT_EQ(reply.look, UpdateStatusLook::Alert);
    EXPECT_EQ(reply.status, L"Available");
    EXPECT_EQ(reply.download, DownloadWindowEnd::Keep);
    if (busy) {
      EXPECT_EQ(reply.prompt, UpdatePromptKind::None);
      EXPECT_EQ(reply.message, L"");
      EXPECT_EQ(reply.next, UpdateNext::Nothing);
    } else {
      EXPECT_EQ(reply.prompt, UpdatePromptKind::Question);
      EXPECT_EQ(reply.message, L"A new version of Orvane is available. Do you want to download it now?");
      EXPECT_EQ(reply.caption, L"");
      // DownloadIfYes: the download starts only if the user answers yes to the question.
      EXPECT_EQ(reply.next, UpdateNext::DownloadIfYes);
    }
    // The offer is no answer to the user's check: a later "no update" is still told.
    EXPECT_EQ(p.NoUpdate().prompt, UpdatePromptKind::Notice);
  }
}

TEST(UpdatePresenter, TheEndOfADownloadClosesItsWindowAndSaysHowItWent) {
  // One presenter for every failure: each is told with its own Notice, so failure notices are not
  // limited to one.
  UpdatePresenter p;
  struct Case {
    DownloadFailure failure;
    const wchar_t* first_line;
  };
  // Network failures share one first line and a refused version has its own; every hash or
  // signature failure gets the signature text.
  const Case failures[] = {
      {DownloadFailure::NoConnection, L"The new version was not downloaded successfully. You need to download it again"},
      {DownloadFailure::TimedOut, L"The new version was not downloaded successfully. You need to download it again"},
      {DownloadFailure::NotNewer, L"The new version was refused; Orvane was left as it is."},
      // The same server gives the same bytes again: no "download it again" here.
      {DownloadFailure::HashMismatch, kSignatureFailed},
      {DownloadFailure::SignatureWrong, kSignatureFailed},
      {DownloadFailure::SignatureMissing, kSignatureFailed},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(static_cast<int>(c.failure));
    const UpdateReply reply = p.UpdateFailed(c.failure);
    EXPECT_EQ(reply.look, UpdateStatusLook::Unchanged);
    EXPECT_EQ(reply.download, DownloadWindowEnd::Cancelled);
    EXPECT_EQ(reply.prompt, UpdatePromptKind::Notice);
    // The message is the first line, a blank line, then the failure's own text from
    // DownloadFailureText.
    EXPECT_EQ(reply.message, std::wstring(c.first_line) + L"\n\n" + DownloadFailureText(c.failure));
    EXPECT_EQ(reply.next, UpdateNext::Nothing);
  }

  // Success after failures on the same presenter still closes the window as Done and asks for a
  // restart.
  const UpdateReply done = p.UpdateInstalled();
  EXPECT_EQ(done.look, UpdateStatusLook::Unchanged);
  EXPECT_EQ(done.download, DownloadWindowEnd::Done);
  EXPECT_EQ(done.prompt, UpdatePromptKind::Success);
  EXPECT_EQ(done.message,
            L"Congratulations! You have successfully updated Orvane.\nThe program will be automatically restarted. "
            L"Please click OK to proceed.");
  EXPECT_EQ(done.caption, L"");
  // The restart itself is left to the caller; the static RestartFailedText gives the text for when
  // it fails.
  EXPECT_EQ(done.next, UpdateNext::RestartOrSayItFailed);
  EXPECT_STREQ(UpdatePresenter::RestartFailedText(),
               L"Orvane could not be restarted automatically. Please close it and start it again.");
}

TEST(UpdatePresenter, ACheckThatCouldNotTellEndsCheckingAndSaysWhyWhenAsked) {
  struct Case {
    const char* name;
    Step step;
    bool told;
  };
  const Case cases[] = {
      {"the Update button", {Ask::Request, true, false}, true},
      {"start, automatic updates on", {Ask::Start, true, true}, true},
      {"start, automatic updates off", {Ask::Start, false, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdatePresenter p;
    // The step only sets up who asked; its reply is not checked here.
    Apply(p, c.step);
    // ErrorStatus names the server's error answer in the message; the status shows "Could not
    // check" whichever way the check began, and only the notice depends on who asked.
    const UpdateReply reply = p.CheckFailed(CheckProblem::ErrorStatus);
    EXPECT_EQ(reply.look, UpdateStatusLook::Plain);
    EXPECT_EQ(reply.status, L"Could not check");
    EXPECT_EQ(reply.next, UpdateNext::Nothing);
    EXPECT_EQ(reply.download, DownloadWindowEnd::Keep);
    if (c.told) {
      EXPECT_EQ(reply.prompt, UpdatePromptKind::Notice);
      EXPECT_EQ(reply.message,
                L"Orvane could not check for updates: the update server answered with an error.\n"
                L"Please try again later.");
      EXPECT_EQ(reply.caption, L"Updates");
    } else {
      EXPECT_EQ(reply.prompt, UpdatePromptKind::None);
    }
    // Told once: a second failure, or "no update", shows the status only.
    EXPECT_EQ(p.CheckFailed(CheckProblem::TimedOut).prompt, UpdatePromptKind::None);
    EXPECT_EQ(p.NoUpdate().prompt, UpdatePromptKind::None);
  }
}

}  // namespace orvane_test
