#pragma once
// The download thread: reads the announced size, downloads the new program into the
// temporary folder with progress messages, and installs it only when it is complete and
// authentic: HTTP status 200, exactly the announced size, and a detached signature made with
// the release key. Then it replaces the program file and posts WM_UPDATE_INSTALLED, or
// WM_UPDATE_FAILED for any failure; an aborted download posts nothing.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/ports.h"
#include "update/update_server.h"

namespace orvane {

enum class DownloadFailure : std::uint8_t {
  None,
  NoConnection,      // no connection, or the server did not answer
  SizeUnreadable,    // the size file is missing, has no length or no number
  TransferFailed,    // an error status, a broken transfer, or the file could not be written
  WrongSize,         // fewer or more bytes than announced
  SignatureMissing,  // no signature beside the program
  SignatureWrong,    // the signature does not match the downloaded bytes
  ReplaceFailed,     // the new file could not be put in place (the old one stays)
  Aborted,
};

// A sentence for the console tool and logs.
const wchar_t* DownloadFailureText(DownloadFailure failure);

class CDownloadAppNewVersion {
 public:
  // `program_path` is the program file to replace (the running program's, for the windows).
  CDownloadAppNewVersion(const Ports& ports, UpdateServer server, std::wstring program_path);
  // Aborts a download under way and waits for the thread.
  ~CDownloadAppNewVersion();
  CDownloadAppNewVersion(const CDownloadAppNewVersion&) = delete;
  CDownloadAppNewVersion& operator=(const CDownloadAppNewVersion&) = delete;

  void Start();
  // The download window's Abort: clears Running and waits until the thread has ended.
  void Abort();
  void Wait();
  // True from Start until the thread has ended: downloading, checking or replacing.
  bool IsRunning() const { return alive_.load(); }

  // Read after the thread has ended.
  bool Installed() const { return failure_ == DownloadFailure::None && finished_; }
  DownloadFailure Failure() const { return failure_; }
  std::uint64_t Received() const { return received_; }

  std::atomic<int> Running{0};  // 1 while the download may go on

 private:
  void Run();
  DownloadFailure Download(const std::wstring& downloaded, std::int64_t expected);
  DownloadFailure CheckSignature(const std::wstring& downloaded);
  void Post(std::uint32_t message, std::intptr_t wparam);

  Ports ports_;
  UpdateServer server_;
  std::wstring program_path_;
  std::atomic<bool> alive_{false};
  bool finished_ = false;
  DownloadFailure failure_ = DownloadFailure::None;
  std::uint64_t received_ = 0;
  std::thread thread_;
};

// The size file's text as a number: leading blanks and a sign accepted, digits up to the
// first other character, 0 without digits.
std::int64_t ParseAnnouncedSize(const std::wstring& text);

}  // namespace orvane
