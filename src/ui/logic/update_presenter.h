#pragma once
// What the main window does with an update check and a download: the status beside
// "Updates:", the messages, when to offer the download, and when a result is worth telling.
// The window carries out each reply in order: status, download window, message, next step.
#include <cstdint>
#include <string>

#include "engine/update.h"

namespace orvane {

enum class UpdateStatusLook : std::uint8_t {
  Unchanged,  // the status stays as it is
  Plain,      // the text only, in the label's current font
  Alert,      // the text in Arial 8 bold, alert colour
};

enum class UpdatePromptKind : std::uint8_t {
  None,
  Notice,    // OK
  Question,  // Yes and No
  Success,   // OK, information icon, over every window
};

// What becomes of the download window, when it is open.
enum class DownloadWindowEnd : std::uint8_t { Keep, Cancelled, Done };

enum class UpdateNext : std::uint8_t {
  Nothing,
  StartCheck,            // ask the update use case to check
  DownloadIfYes,         // on Yes: prepare the download and open its window
  RestartOrSayItFailed,  // restart the program; when that fails, show RestartFailedText()
};

struct UpdateReply {
  UpdateStatusLook look = UpdateStatusLook::Unchanged;
  std::wstring status;
  DownloadWindowEnd download = DownloadWindowEnd::Keep;
  UpdatePromptKind prompt = UpdatePromptKind::None;
  std::wstring message;
  std::wstring caption;  // empty: the main window's title
  UpdateNext next = UpdateNext::Nothing;
};

class UpdatePresenter {
 public:
  // The status the window starts with.
  static const wchar_t* StartStatus() { return L"Checking..."; }
  static const wchar_t* RestartFailedText();
  // The status beside "Updates:" when the check could not tell, and without a connection.
  static const wchar_t* CheckFailedStatus() { return L"Could not check"; }
  static const wchar_t* NoConnectionStatus() { return L"No connection"; }

  // Start-up check: its result is told only when automatic updates are on; without a
  // connection no message is shown, and the status says so instead of "Checking...".
  UpdateReply ProgramStarted(bool auto_updates_on, bool connected);
  // "Update" or the tray's "Check updates": the result is told, and a missing connection too.
  UpdateReply CheckRequested(bool connected);
  // The settings were saved: automatic updates on means a quiet check.
  UpdateReply SettingsSaved(bool auto_updates_on);

  UpdateReply NoUpdate();
  // No version could be learnt: the status says so, and the message too when a result is
  // to be told.
  UpdateReply CheckFailed(CheckProblem problem);
  // `download_busy`: a download runs or its window is open; a second one never replaces it.
  UpdateReply UpdateAvailable(bool download_busy);
  UpdateReply UpdateFailed(DownloadFailure failure);
  UpdateReply UpdateInstalled();

  bool TellsNextResult() const { return tell_result_; }

 private:
  bool tell_result_ = false;
};

}  // namespace orvane
