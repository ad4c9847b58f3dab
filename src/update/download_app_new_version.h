#pragma once
// The download thread: reads the announced size, the signed release manifest and its
// signature, then downloads the new program into memory with progress messages, and installs
// it only when it is complete and authentic: HTTP status 200, a manifest signed with the
// release key naming a version newer than the installed one, and exactly the size and
// SHA-256 that manifest names. Only then are the bytes written, as a new file in the
// program's own folder (which gives it that folder's access list), and swapped in for the
// program file. Nothing is ever written to the temporary folder. It reports UpdateInstalled,
// or UpdateFailed for any failure; an aborted download reports nothing.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/worker_thread.h"
#include "platform/ports.h"
#include "update/download_failure.h"
#include "update/release_manifest.h"
#include "update/update_observer.h"
#include "update/update_server.h"

namespace orvane {

class CDownloadAppNewVersion {
 public:
  // `program_path` is the program file to replace (the running program's, for the windows);
  // `installed_version` its version text, which the signed version must be newer than. The
  // observer must outlive the thread.
  CDownloadAppNewVersion(const Ports& ports, UpdateObserver& observer, UpdateServer server,
                         std::wstring program_path, std::wstring installed_version);
  // Aborts a download under way and waits for the thread.
  ~CDownloadAppNewVersion();
  CDownloadAppNewVersion(const CDownloadAppNewVersion&) = delete;
  CDownloadAppNewVersion& operator=(const CDownloadAppNewVersion&) = delete;

  void Start();
  // The download window's Abort: clears Running, cancels the request under way (also one
  // that waits on a silent server) and waits until the thread has ended.
  void Abort();
  void Wait();
  // True from Start until the thread has ended: downloading, checking or replacing.
  bool IsRunning() const { return alive_.load(); }

  // Set before UpdateFailed or UpdateInstalled is reported.
  bool Installed() const { return failure_.load() == DownloadFailure::None && finished_.load(); }
  DownloadFailure Failure() const { return failure_.load(); }
  std::uint64_t Received() const { return received_.load(); }
  // The version the signed manifest names ("" until one was verified); read after the
  // thread has ended.
  const std::wstring& SignedVersion() const { return signed_version_; }

  std::atomic<int> Running{0};  // 1 while the download may go on

 private:
  void Run();
  DownloadFailure Update();
  DownloadFailure FetchManifest(std::uint64_t announced, ReleaseManifest* manifest);
  DownloadFailure Download(std::uint64_t expected, std::vector<std::uint8_t>* program);
  DownloadFailure Install(const std::vector<std::uint8_t>& program);

  Ports ports_;
  UpdateObserver* observer_;
  UpdateServer server_;
  std::wstring program_path_;
  std::wstring installed_version_;
  std::wstring signed_version_;
  std::atomic<bool> alive_{false};
  std::atomic<bool> finished_{false};
  std::atomic<DownloadFailure> failure_{DownloadFailure::None};
  std::atomic<std::uint64_t> received_{0};
  HttpCancel cancel_;
  WorkerThread thread_;
};

// The size file's text as a number: leading blanks and a sign accepted, digits up to the
// first other character, 0 without digits.
std::int64_t ParseAnnouncedSize(const std::wstring& text);

}  // namespace orvane
