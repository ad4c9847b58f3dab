#pragma once
// The update use case: the check for a new version and the download that installs it, each
// on a worker thread that reports to the caller's observer.
#include <memory>
#include <optional>
#include <string>

#include "platform/ports.h"
#include "update/auto_find_new_version.h"
#include "update/download_app_new_version.h"
#include "update/download_failure.h"  // DownloadFailure, whose texts the windows show
#include "update/update_observer.h"
#include "update/update_server.h"

namespace orvane {

class UpdateUseCase {
 public:
  // `program`: the running program's file, which an update replaces unless told otherwise.
  UpdateUseCase(const Ports& ports, std::wstring program);
  ~UpdateUseCase();  // ends both threads: they report through objects the engine outlives
  UpdateUseCase(const UpdateUseCase&) = delete;
  UpdateUseCase& operator=(const UpdateUseCase&) = delete;

  // A check already waiting or under way is asked to check (it is never replaced while it
  // runs, and keeps its observer); otherwise a new check thread starts and checks at once.
  void StartCheck(UpdateObserver& observer);
  void WaitForCheck();
  // Starts downloading and installing the new version; false (nothing changes) while a
  // download or replacement still runs.
  bool StartDownload(UpdateObserver& observer);
  // The download window's Abort: stops the download and waits for its thread.
  void AbortDownload();
  void WaitForDownload();
  // A download, its checks or the replacement of the program file is under way.
  bool IsUpdating() const;
  // Starts "tellomir.exe" in the running program's folder, which ends this program and starts
  // the updated one; false when it could not be started.
  bool RestartAfterUpdate();
  CAutoFindNewVersion* CheckThread() { return check_thread_.get(); }
  CDownloadAppNewVersion* DownloadThread() { return download_thread_.get(); }
  // The program file an update replaces (the console tool updates the program beside it).
  void SetUpdatedProgram(const std::wstring& path) { updated_program_ = path; }
  // Makes the program an update replaces the Orvane.exe in the running program's folder (the
  // console tool's) and returns its path.
  const std::wstring& UpdateProgramBesideThisOne();
  // The product version of the program an update replaces.
  std::wstring InstalledVersion() const;
  const std::wstring& UpdatedProgram() const { return updated_program_; }
  // The server asked from now on, in place of the one the settings name.
  void SetServer(const UpdateServer& server) { server_ = server; }

 private:
  UpdateServer Server() const;

  Ports ports_;
  std::wstring program_;
  std::wstring updated_program_;
  std::optional<UpdateServer> server_;
  std::unique_ptr<CAutoFindNewVersion> check_thread_;
  std::unique_ptr<CDownloadAppNewVersion> download_thread_;
};

}  // namespace orvane
