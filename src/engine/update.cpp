/*
 * Manages at most one update-check thread and one download thread, each replaced only once it has
 * stopped running. The server comes from SetServer when it was called, else from the registry
 * settings. updated_program_ starts as the running program and can be redirected, and its product
 * version is read each time a thread is made.
 */
#include "engine/update.h"

#include "core/version_info.h"
#include "update/replace_program_file.h"

namespace orvane {

// program_ is declared before updated_program_, so it is already filled when updated_program_
// copies it.
UpdateUseCase::UpdateUseCase(const Ports& ports, std::wstring program)
    : ports_(ports), program_(std::move(program)), updated_program_(program_) {}

// The check thread is ended before the download thread.
UpdateUseCase::~UpdateUseCase() {
  check_thread_.reset();
  download_thread_.reset();
}

// The settings are read from the registry on every call while no server was set.
UpdateServer UpdateUseCase::Server() const { return server_ ? *server_ : UpdateServerFromSettings(*ports_.registry); }

// For example, "C:\Tools\con.exe" gives "C:\Tools\" followed by kInstalledProgramName; a path with
// no backslash gives the bare name.
const std::wstring& UpdateUseCase::UpdateProgramBesideThisOne() {
  const std::wstring self = ports_.files->ModuleFileName();
  const std::size_t slash = self.find_last_of(L'\\');
  updated_program_ = (slash == std::wstring::npos ? std::wstring() : self.substr(0, slash + 1)) + kInstalledProgramName;
  return updated_program_;
}

std::wstring UpdateUseCase::InstalledVersion() const {
  return CVersionInfo(*ports_.versions, updated_program_).GetProductVersion();
}

void UpdateUseCase::StartCheck(UpdateObserver& observer) {
  // A running check keeps the observer it was made with, and the `observer` passed here is not
  // used.
  if (check_thread_ && check_thread_->IsRunning()) {
    check_thread_->RequestCheck();
    return;
  }
  check_thread_.reset();
  CVersionInfo version(*ports_.versions, updated_program_);
  // The version given to the thread is the one read now from updated_program_.
  check_thread_ = std::make_unique<CAutoFindNewVersion>(ports_, observer, Server(), version.GetProductVersion());
  check_thread_->Start();
  check_thread_->RequestCheck();
}

void UpdateUseCase::WaitForCheck() {
  if (check_thread_) check_thread_->Wait();
}

bool UpdateUseCase::StartDownload(UpdateObserver& observer) {
  // While a download runs, the old thread is kept and nothing new starts.
  if (IsUpdating()) return false;
  download_thread_.reset();
  CVersionInfo version(*ports_.versions, updated_program_);
  download_thread_ = std::make_unique<CDownloadAppNewVersion>(ports_, observer, Server(), updated_program_,
                                                              version.GetProductVersion());
  download_thread_->Start();
  return true;
}

void UpdateUseCase::AbortDownload() {
  if (download_thread_) download_thread_->Abort();
}

void UpdateUseCase::WaitForDownload() {
  if (download_thread_) download_thread_->Wait();
}

bool UpdateUseCase::IsUpdating() const { return download_thread_ && download_thread_->IsRunning(); }

bool UpdateUseCase::RestartAfterUpdate() {
  // Without a process port there is nothing to start the tool with.
  if (!ports_.processes) return false;
  // For example, "C:\App\Orvane.exe" gives the folder "C:\App" and the command line
  // "\"C:\App\tellomir.exe\"". With no backslash, the application is "\tellomir.exe".
  const std::size_t slash = program_.find_last_of(L'\\');
  const std::wstring folder = slash == std::wstring::npos ? L"" : program_.substr(0, slash);
  ProgramStart start;
  start.application = folder + L"\\tellomir.exe";
  start.command_line = L"\"" + start.application + L"\"";
  start.folder = folder;
  std::uint32_t error = 0;
  return ports_.processes->Start(start, &error) != nullptr;
}

}  // namespace orvane
