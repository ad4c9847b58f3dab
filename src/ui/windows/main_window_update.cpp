/*
 * Turns each update event, whether a call from the main window or a message an update thread
 * posted, into the presenter's reply and carries that reply out. Carry always works in the same
 * order: the status label, then closing an open download window, then an optional prompt, and last
 * the next step on the engine, which for DownloadIfYes depends on the prompt's answer.
 */
#include "ui/windows/main_window_update.h"

#include "ui/logic/worker_messages.h"

namespace orvane {
namespace {

// Only a Question prompt offers Yes and No, so only it can return IDYES; a success note also stays
// above other windows.
UINT PromptFlags(UpdatePromptKind kind) {
  switch (kind) {
    case UpdatePromptKind::Question:
      return MB_YESNO;
    case UpdatePromptKind::Success:
      return MB_OK | MB_ICONINFORMATION | MB_TOPMOST;
    default:
      return MB_OK;
  }
}

}  // namespace

void CMainWindowUpdate::OnMessage(UINT msg, HWND owner) {
  if (msg == WM_NO_UPDATE) {
    Carry(presenter_.NoUpdate(), owner);
  } else if (msg == WM_UPDATE_CHECK_FAILED) {
    const CAutoFindNewVersion* check = engine_.Update().CheckThread();
    // With no check thread to ask, the failure is reported as CheckProblem::Unreachable.
    Carry(presenter_.CheckFailed(check ? check->Problem() : CheckProblem::Unreachable), owner);
  } else if (msg == WM_UPDATE_AVAILABLE) {
    // The presenter is told whether a download is already running or its window is still open.
    Carry(presenter_.UpdateAvailable(engine_.Update().IsUpdating() || download_.IsOpen()), owner);
  } else if (msg == WM_UPDATE_FAILED) {
    const CDownloadAppNewVersion* download = engine_.Update().DownloadThread();
    Carry(presenter_.UpdateFailed(download ? download->Failure() : DownloadFailure::NoConnection), owner);
  } else if (msg == WM_UPDATE_INSTALLED) {
    Carry(presenter_.UpdateInstalled(), owner);
  }
}

void CMainWindowUpdate::Carry(const UpdateReply& reply, HWND owner) {
  controls_.SetUpdateStatus(reply.look, reply.status);
  if (reply.download != DownloadWindowEnd::Keep && download_.IsOpen())
    download_.EndWith(reply.download == DownloadWindowEnd::Done ? IDOK : IDCANCEL);
  // Without a prompt the answer stays IDOK, so DownloadIfYes starts nothing.
  int answer = IDOK;
  if (reply.prompt != UpdatePromptKind::None)
    answer = prompt_(reply.message, PromptFlags(reply.prompt), reply.caption.empty() ? nullptr : reply.caption.c_str());
  switch (reply.next) {
    case UpdateNext::Nothing:
      break;
    case UpdateNext::StartCheck:
      // A check already waiting or under way is asked to check; it is never replaced while it runs.
      engine_.Update().StartCheck(observer_);
      break;
    case UpdateNext::DownloadIfYes:
      // The download window opens only once the engine has agreed to start the download.
      if (answer == IDYES && engine_.Update().StartDownload(observer_)) download_.Open(owner, nullptr);
      break;
    case UpdateNext::RestartOrSayItFailed:
      if (!engine_.Update().RestartAfterUpdate()) prompt_(UpdatePresenter::RestartFailedText(), MB_OK, nullptr);
      break;
  }
}

}  // namespace orvane
