#include "update/download_app_new_version.h"

#include "update/replace_program_file.h"
#include "update/update_messages.h"
#include "update/version_check.h"

namespace orvane {
namespace {

constexpr wchar_t kAgent[] = L"DownloadNewVersion";

struct FailureText {
  DownloadFailure failure;
  const wchar_t* text;
};

constexpr FailureText kFailureTexts[] = {
    {DownloadFailure::None, L"The new version is installed."},
    {DownloadFailure::NoConnection, L"The update server could not be reached."},
    {DownloadFailure::SizeUnreadable, L"The size of the new version could not be read."},
    {DownloadFailure::TransferFailed, L"The new version could not be downloaded."},
    {DownloadFailure::WrongSize, L"The download does not have the announced size."},
    {DownloadFailure::SignatureMissing, L"The new version carries no signature."},
    {DownloadFailure::SignatureWrong, L"The signature of the new version is not valid."},
    {DownloadFailure::ReplaceFailed, L"The program file could not be replaced; the old one is kept."},
    {DownloadFailure::Aborted, L"The download was aborted."},
};

std::wstring FileNameOfPath(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

const wchar_t* DownloadFailureText(DownloadFailure failure) {
  for (const FailureText& f : kFailureTexts)
    if (f.failure == failure) return f.text;
  return L"";
}

std::int64_t ParseAnnouncedSize(const std::wstring& text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == L' ' || text[at] == L'\t' || text[at] == L'\r' || text[at] == L'\n')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    if (value > (INT64_MAX - 9) / 10) return 0;  // no size this large is announced in earnest
    value = value * 10 + (text[at] - L'0');
  }
  return negative ? -value : value;
}

CDownloadAppNewVersion::CDownloadAppNewVersion(const Ports& ports, UpdateServer server, std::wstring program_path)
    : ports_(ports), server_(std::move(server)), program_path_(std::move(program_path)) {}

CDownloadAppNewVersion::~CDownloadAppNewVersion() { Abort(); }

void CDownloadAppNewVersion::Start() {
  if (thread_.joinable()) return;
  Running = 1;
  alive_ = true;
  thread_ = std::thread([this] { Run(); });
}

void CDownloadAppNewVersion::Abort() {
  Running = 0;
  Wait();
}

void CDownloadAppNewVersion::Wait() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void CDownloadAppNewVersion::Post(std::uint32_t message, std::intptr_t wparam) {
  if (ports_.sink) ports_.sink->Post(message, wparam, 0);
}

void CDownloadAppNewVersion::Run() {
  DownloadFailure failure = DownloadFailure::NoConnection;
  HttpPort* http = ports_.http;
  if (http && http->IsConnected() && Running.load()) {
    const SmallReply size = FetchSmallFile(*http, server_, kAgent, kSizeFilePath, &Running);
    const std::int64_t expected = ParseAnnouncedSize(TextOfBytes(size.bytes));
    if (!size.sent) {
      failure = DownloadFailure::NoConnection;
    } else if (size.status != 200 || !size.has_length || expected <= 0) {
      // Without a size there is nothing to check the download against: the window is told.
      failure = DownloadFailure::SizeUnreadable;
    } else {
      const std::wstring temp = ports_.files->TempPath();
      const std::wstring downloaded = temp + FileNameOfPath(program_path_);
      failure = temp.empty() ? DownloadFailure::TransferFailed : Download(downloaded, expected);
      if (failure == DownloadFailure::None) failure = CheckSignature(downloaded);
      if (failure == DownloadFailure::None && Running.load() &&
          !ReplaceProgramFile(*ports_.files, program_path_, downloaded))
        failure = DownloadFailure::ReplaceFailed;
      // Whatever was refused leaves nothing behind in the temporary folder.
      if (failure != DownloadFailure::None) ports_.files->RemoveFile(downloaded);
    }
  }
  if (!Running.load() && failure != DownloadFailure::None) failure = DownloadFailure::Aborted;
  failure_ = failure;
  finished_ = true;
  if (Running.load()) Post(failure == DownloadFailure::None ? WM_UPDATE_INSTALLED : WM_UPDATE_FAILED, 0);
  Running = 0;
  alive_ = false;
}

DownloadFailure CDownloadAppNewVersion::Download(const std::wstring& downloaded, std::int64_t expected) {
  Post(WM_DOWNLOAD_BEGIN, static_cast<std::intptr_t>(expected));
  FilePort& files = *ports_.files;
  if (files.WriteFile(downloaded, {}) != kOk) return DownloadFailure::TransferFailed;
  HttpRequest request;
  request.agent = kAgent;
  request.host = server_.host;
  request.port = server_.port;
  request.path = kProgramFilePath;
  bool write_failed = false;
  bool too_long = false;
  bool error_status = false;
  received_ = 0;
  const HttpReply reply = ports_.http->Send(
      request,
      [&](const char* data, std::size_t size) {
        if (!Running.load() || error_status) return false;
        if (received_ + size > static_cast<std::uint64_t>(expected)) {
          too_long = true;  // more than announced: no reason to keep reading
          return false;
        }
        if (files.AppendFile(downloaded, std::vector<std::uint8_t>(data, data + size)) != kOk) {
          write_failed = true;
          return false;
        }
        received_ += size;
        Post(WM_DOWNLOAD_PROGRESS, static_cast<std::intptr_t>(received_));
        return true;
      },
      [&](const HttpReply& head) {
        // An error page is not the program: not a byte of it is written.
        error_status = head.status != 200;
      });
  if (!Running.load()) return DownloadFailure::Aborted;
  if (!reply.sent) return DownloadFailure::NoConnection;
  if (reply.status != 200 || reply.read_failed || write_failed) return DownloadFailure::TransferFailed;
  if (too_long || received_ != static_cast<std::uint64_t>(expected) ||
      (reply.has_length && reply.length != received_))
    return DownloadFailure::WrongSize;
  if (files.FlushFile(downloaded) != kOk) return DownloadFailure::TransferFailed;
  Post(WM_DOWNLOAD_DONE, 0);
  return DownloadFailure::None;
}

DownloadFailure CDownloadAppNewVersion::CheckSignature(const std::wstring& downloaded) {
  const SmallReply signature = FetchSmallFile(*ports_.http, server_, kAgent, kSignatureFilePath, &Running);
  if (!signature.sent || signature.status != 200 || signature.bytes.empty()) return DownloadFailure::SignatureMissing;
  std::vector<std::uint8_t> content;
  if (ports_.files->ReadFile(downloaded, &content) != kOk) return DownloadFailure::TransferFailed;
  if (!ports_.signatures || !ports_.signatures->Verify(content, signature.bytes)) return DownloadFailure::SignatureWrong;
  return DownloadFailure::None;
}

}  // namespace orvane
