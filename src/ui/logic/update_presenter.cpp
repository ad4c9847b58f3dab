#include "ui/logic/update_presenter.h"

#include "ui/logic/download_progress.h"

namespace orvane {
namespace {

constexpr wchar_t kNoConnection[] = L"No internet connection available. Please check your connection.";

UpdateReply Start() {
  UpdateReply reply;
  reply.next = UpdateNext::StartCheck;
  return reply;
}

UpdateReply Notice(std::wstring message) {
  UpdateReply reply;
  reply.prompt = UpdatePromptKind::Notice;
  reply.message = std::move(message);
  return reply;
}

// Without a connection no check starts: the status must not go on saying "Checking...".
UpdateReply WithNoConnectionStatus(UpdateReply reply) {
  reply.look = UpdateStatusLook::Plain;
  reply.status = UpdatePresenter::NoConnectionStatus();
  return reply;
}

}  // namespace

const wchar_t* UpdatePresenter::RestartFailedText() {
  return L"Orvane could not be restarted automatically. Please close it and start it again.";
}

UpdateReply UpdatePresenter::ProgramStarted(bool auto_updates_on, bool connected) {
  if (auto_updates_on) tell_result_ = true;
  return connected ? Start() : WithNoConnectionStatus({});
}

UpdateReply UpdatePresenter::CheckRequested(bool connected) {
  tell_result_ = true;
  return connected ? Start() : WithNoConnectionStatus(Notice(kNoConnection));
}

UpdateReply UpdatePresenter::SettingsSaved(bool auto_updates_on) {
  // A check already waiting or under way is asked to check; it is never replaced while it runs.
  return auto_updates_on ? Start() : UpdateReply{};
}

UpdateReply UpdatePresenter::NoUpdate() {
  UpdateReply reply;
  reply.look = UpdateStatusLook::Plain;
  reply.status = L"Not ready yet";
  if (tell_result_) {
    reply.prompt = UpdatePromptKind::Notice;
    reply.message = L"No updates available. The latest version of Orvane is already installed on your PC.";
    reply.caption = L"Updates";
    tell_result_ = false;
  }
  return reply;
}

UpdateReply UpdatePresenter::CheckFailed(CheckProblem problem) {
  UpdateReply reply;
  reply.look = UpdateStatusLook::Plain;
  reply.status = CheckFailedStatus();
  if (tell_result_) {
    reply.prompt = UpdatePromptKind::Notice;
    reply.message = std::wstring(L"Orvane could not check for updates: ") + CheckProblemText(problem) +
                    L".\nPlease try again later.";
    reply.caption = L"Updates";
    tell_result_ = false;
  }
  return reply;
}

UpdateReply UpdatePresenter::UpdateAvailable(bool download_busy) {
  UpdateReply reply;
  reply.look = UpdateStatusLook::Alert;
  reply.status = L"Available";
  // A download already under way is never replaced by a second one: the status says enough.
  if (download_busy) return reply;
  reply.prompt = UpdatePromptKind::Question;
  reply.message = L"A new version of Orvane is available. Do you want to download it now?";
  reply.next = UpdateNext::DownloadIfYes;
  return reply;
}

UpdateReply UpdatePresenter::UpdateFailed(DownloadFailure failure) {
  // A download that failed before its transfer ended leaves no window waiting for it.
  UpdateReply reply = Notice(UpdateFailedText(failure));
  reply.download = DownloadWindowEnd::Cancelled;
  return reply;
}

UpdateReply UpdatePresenter::UpdateInstalled() {
  UpdateReply reply;
  reply.download = DownloadWindowEnd::Done;
  reply.prompt = UpdatePromptKind::Success;
  reply.message =
      L"Congratulations! You have successfully updated Orvane.\nThe program will be automatically restarted. "
      L"Please click OK to proceed.";
  reply.next = UpdateNext::RestartOrSayItFailed;
  return reply;
}

}  // namespace orvane
