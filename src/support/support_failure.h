#pragma once
// How a support call that did not get its answer is told to the user. A PC without a
// connection is asked to connect; a service that refused, failed or kept silent is named as
// the cause, with the reason in a few words, so the user knows that trying later may help.
#include <string>

#include "platform/http_port.h"
#include "support/soap_call.h"

namespace orvane {

enum class SupportFailure {
  kNone,
  kNoConnection,   // the system reports no internet connection
  kServiceFailed,  // the service refused the connection, failed, faulted or kept silent
  kCancelled,      // the user ended the call: nothing to tell
};

// Which of the above a failed call is; asks the system whether it is connected at all.
SupportFailure ClassifySupportFailure(HttpPort& http, const SoapReply& reply);

// The reason in a few words: "it did not answer in time", "it answered with HTTP status 503".
// A fault's text comes from the service: it is shortened and kept on one line.
std::wstring SupportFailureReason(const SoapReply& reply);

// "The support service could not take your report: <reason>. Please try again later."
std::wstring ReportNotTakenMessage(const SoapReply& reply);
// "The support service could not be reached: <reason>. Please try again later."
std::wstring ServiceNotReachedMessage(const SoapReply& reply);

}  // namespace orvane
