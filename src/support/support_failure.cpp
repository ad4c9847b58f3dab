/*
 * Turns a failed SOAP reply into a failure kind and a short message for the user. Only kNotSent
 * asks the system whether it is connected, and a fault's text from the service is flattened to one
 * bounded line before it is quoted.
 */
#include "support/support_failure.h"

namespace orvane {
namespace {

constexpr std::size_t kFaultTextChars = 120;

// Each control character becomes one space, but one that follows a space or comes first is
// dropped, and trailing spaces are cut; for example "a\r\nb" gives "a b".
std::wstring OneShortLine(const std::wstring& text) {
  std::wstring line;
  for (wchar_t c : text) {
    const bool blank = c < 0x20 || c == 0x7F;
    if (blank && (line.empty() || line.back() == L' ')) continue;
    line += blank ? L' ' : c;
  }
  while (!line.empty() && line.back() == L' ') line.pop_back();
  // Text longer than 120 characters keeps its first 120 and gains "...", so at most 123 characters
  // come back.
  if (line.size() > kFaultTextChars) line = line.substr(0, kFaultTextChars) + L"...";
  return line;
}

}  // namespace

SupportFailure ClassifySupportFailure(HttpPort& http, const SoapReply& reply) {
  switch (reply.failure) {
    case SoapFailure::kNone: return SupportFailure::kNone;
    case SoapFailure::kCancelled: return SupportFailure::kCancelled;
    // No connection made: the PC's lack of one, or a service that refused it.
    case SoapFailure::kNotSent: return http.IsConnected() ? SupportFailure::kServiceFailed : SupportFailure::kNoConnection;
    // Every other failure, such as a timeout, an HTTP status, a fault or an unreadable answer, is
    // put down to the service.
    default: return SupportFailure::kServiceFailed;
  }
}

std::wstring SupportFailureReason(const SoapReply& reply) {
  switch (reply.failure) {
    case SoapFailure::kNotSent: return L"it refused the connection or could not be found";
    case SoapFailure::kTimedOut: return L"it did not answer in time";
    case SoapFailure::kStatus: return L"it answered with HTTP status " + std::to_wstring(reply.status);
    case SoapFailure::kFault: {
      const std::wstring text = OneShortLine(reply.fault);
      return text.empty() ? L"it reported an error" : L"it reported an error (" + text + L")";
    }
    case SoapFailure::kBadReply: return L"its answer could not be read";
    case SoapFailure::kCancelled: return L"the call was cancelled";
    case SoapFailure::kNone: break;
  }
  // A reply that did not fail has no reason and gives empty text.
  return L"";
}

std::wstring ReportNotTakenMessage(const SoapReply& reply) {
  return L"The support service could not take your report: " + SupportFailureReason(reply) +
         L". Please try again later.";
}

std::wstring ServiceNotReachedMessage(const SoapReply& reply) {
  return L"The support service could not be reached: " + SupportFailureReason(reply) + L". Please try again later.";
}

}  // namespace orvane
