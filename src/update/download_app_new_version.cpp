/*
 * Downloads and installs a new program on a worker thread. Run calls Update, which fetches the
 * size file, then the manifest and its signature, then the program into memory, verifies it and
 * writes it in place; each step returns a DownloadFailure, and the first that is not None ends the
 * chain. Running and cancel_ are shared with Abort on the calling thread and are handed to every
 * transfer.
 */
#include "update/download_app_new_version.h"

#include <new>

#include "update/replace_program_file.h"
#include "update/version_check.h"

namespace orvane {
namespace {

constexpr wchar_t kAgent[] = L"DownloadNewVersion";

}  // namespace

// Example: " 1234\r\n" gives 1234, "-5" gives -5 and "abc" gives 0; Update refuses the last two as
// SizeUnreadable.
std::int64_t ParseAnnouncedSize(const std::wstring& text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == L' ' || text[at] == L'\t' || text[at] == L'\r' || text[at] == L'\n')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    // The guard stops before value * 10 + 9 could pass INT64_MAX; such input yields 0, which
    // Update also treats as unreadable.
    if (value > (INT64_MAX - 9) / 10) return 0;  // no size this large is announced in earnest
    value = value * 10 + (text[at] - L'0');
  }
  return negative ? -value : value;
}

CDownloadAppNewVersion::CDownloadAppNewVersion(const Ports& ports, UpdateObserver& observer, UpdateServer server,
                                               std::wstring program_path, std::wstring installed_version)
    : ports_(ports),
      observer_(&observer),
      server_(std::move(server)),
      program_path_(std::move(program_path)),
      installed_version_(std::move(installed_version)) {}

CDownloadAppNewVersion::~CDownloadAppNewVersion() { Abort(); }

void CDownloadAppNewVersion::Start() {
  if (thread_.Launched()) return;
  Running = 1;
  alive_ = true;
  thread_.Launch([this] { Run(); });
}

void CDownloadAppNewVersion::Abort() {
  Running = 0;
  cancel_.Cancel();
  Wait();
}

void CDownloadAppNewVersion::Wait() { thread_.Join(); }

void CDownloadAppNewVersion::Run() {
  // Without the HTTP or file port, or without a connection, no request is made and the outcome
  // stays NoConnection.
  DownloadFailure failure = DownloadFailure::NoConnection;
  HttpPort* http = ports_.http;
  if (http && ports_.files && http->IsConnected() && Running.load()) failure = Update();
  // A finished install stays None even when Abort came late; every other outcome after Running was
  // cleared becomes Aborted.
  if (!Running.load() && failure != DownloadFailure::None) failure = DownloadFailure::Aborted;
  // failure_ and finished_ are stored before the report, so the observer can read Installed and
  // Failure while handling it; once Abort has cleared Running nothing is reported.
  failure_ = failure;
  finished_ = true;
  if (Running.load()) {
    if (failure == DownloadFailure::None)
      observer_->UpdateInstalled();
    else
      observer_->UpdateFailed();
  }
  Running = 0;
  alive_ = false;
}

DownloadFailure CDownloadAppNewVersion::Update() {
  const SmallReply size = FetchSmallFile(*ports_.http, server_, kAgent, kSizeFilePath, &Running, &cancel_);
  if (size.cancelled) return DownloadFailure::Aborted;
  if (size.timed_out) return DownloadFailure::TimedOut;
  if (!size.sent) return DownloadFailure::NoConnection;
  // Status 200, a Content-Length and a positive number are all needed, so an error page that
  // happens to hold digits is not taken as a size.
  const std::int64_t announced = ParseAnnouncedSize(TextOfBytes(size.bytes));
  // Without a size there is nothing to check the download against: the window is told.
  if (size.status != 200 || !size.has_length || announced <= 0) return DownloadFailure::SizeUnreadable;
  // The download is held in memory: a size beyond the limit is refused before a byte is read.
  if (static_cast<std::uint64_t>(announced) > kMaxProgramSize) return DownloadFailure::TooLarge;
  ReleaseManifest manifest;
  // The announced size goes to the manifest check, which compares it with the signed size; the
  // program is then downloaded to manifest.size.
  DownloadFailure failure = FetchManifest(static_cast<std::uint64_t>(announced), &manifest);
  if (failure != DownloadFailure::None) return failure;
  std::vector<std::uint8_t> program;
  failure = Download(manifest.size, &program);
  if (failure != DownloadFailure::None) return failure;
  failure = CheckProgramBytes(ports_.digests, manifest, program);
  if (failure != DownloadFailure::None) return failure;
  if (!Running.load()) return DownloadFailure::Aborted;
  return Install(program);
}

DownloadFailure CDownloadAppNewVersion::FetchManifest(std::uint64_t announced, ReleaseManifest* manifest) {
  const SmallReply text = FetchSmallFile(*ports_.http, server_, kAgent, kManifestFilePath, &Running, &cancel_);
  if (text.cancelled) return DownloadFailure::Aborted;
  if (text.timed_out) return DownloadFailure::TimedOut;
  if (!text.sent) return DownloadFailure::NoConnection;
  const SmallReply signature = FetchSmallFile(*ports_.http, server_, kAgent, kSignatureFilePath, &Running, &cancel_);
  if (signature.cancelled) return DownloadFailure::Aborted;
  if (signature.timed_out) return DownloadFailure::TimedOut;
  if (!signature.sent) return DownloadFailure::NoConnection;
  // An error page is no manifest and no signature.
  const std::vector<std::uint8_t> none;
  const DownloadFailure failure = CheckReleaseManifest(
      ports_.signatures, text.status == 200 ? text.bytes : none, signature.status == 200 ? signature.bytes : none,
      installed_version_, announced, manifest);
  // The signed version is kept also when it is not newer, so a refusal can name the offered
  // version; it is parsed again from the manifest text.
  if (failure == DownloadFailure::None || failure == DownloadFailure::NotNewer) {
    ReleaseManifest signed_manifest;
    if (ParseReleaseManifest(text.bytes, &signed_manifest)) signed_version_ = signed_manifest.version;
  }
  return failure;
}

DownloadFailure CDownloadAppNewVersion::Download(std::uint64_t expected, std::vector<std::uint8_t>* program) {
  observer_->DownloadBegun(expected);
  try {
    // Reserving the whole size at once lets a failed allocation end the download before any byte
    // is fetched.
    program->reserve(static_cast<std::size_t>(expected));
  } catch (const std::bad_alloc&) {
    return DownloadFailure::TransferFailed;
  }
  HttpRequest request;
  request.agent = kAgent;
  request.host = server_.host;
  request.port = server_.port;
  request.path = kProgramFilePath;
  request.expected_size = expected;
  request.cancel = &cancel_;
  bool too_long = false;
  bool error_status = false;
  received_ = 0;
  const HttpReply reply = ports_.http->Send(
      request,
      [&](const char* data, std::size_t size) {
        // Returning false turns the chunk away: after Abort, after the head callback saw an error
        // status, or when it would pass the expected size.
        if (!Running.load() || error_status) return false;
        // Never more than announced, so the reserved memory is never outgrown.
        if (program->size() + size > expected) {
          too_long = true;
          return false;
        }
        program->insert(program->end(), data, data + size);
        received_ = program->size();
        observer_->DownloadProgress(program->size());
        return true;
      },
      [&](const HttpReply& head) {
        // An error page is not the program: not a byte of it is kept.
        error_status = head.status != 200;
      });
  // The order of these tests picks the reason: an abort outranks a time-out, which outranks a lost
  // connection, then an error status or a broken read.
  if (!Running.load() || reply.cancelled) return DownloadFailure::Aborted;
  if (reply.timed_out) return DownloadFailure::TimedOut;
  if (!reply.sent) return DownloadFailure::NoConnection;
  if (reply.status != 200 || reply.read_failed) return DownloadFailure::TransferFailed;
  // Example: with 1000 expected, chunks of 600 and 500 set too_long at the second; 600 and no more
  // fails the size test; a Content-Length unequal to the count also gives WrongSize.
  if (too_long || program->size() != expected || (reply.has_length && reply.length != program->size()))
    return DownloadFailure::WrongSize;
  observer_->DownloadDone();
  return DownloadFailure::None;
}

DownloadFailure CDownloadAppNewVersion::Install(const std::vector<std::uint8_t>& program) {
  FilePort& files = *ports_.files;
  const std::wstring fresh = NewProgramPath(program_path_);
  // The new file is written beside the program; an empty path means none could be formed, and
  // nothing is written.
  if (fresh.empty()) return DownloadFailure::ReplaceFailed;
  files.RemoveFile(fresh);  // left by an update cut short (the power failed, say)
  if (files.WriteNewFile(fresh, program) != kOk) return DownloadFailure::ReplaceFailed;
  if (!ReplaceProgramFile(files, program_path_, fresh)) {
    // A failed swap removes the new file, so no partial copy is left in the program folder.
    files.RemoveFile(fresh);
    return DownloadFailure::ReplaceFailed;
  }
  return DownloadFailure::None;
}

}  // namespace orvane
