#pragma once
// The support web service: where it is (settings with defaults), the report of a system log
// (ReportComputerLog) with the "LogID" and "Email" it leaves behind, and the question whether
// a personal solution is ready (GetStatus). The callers show the returned messages.
#include <cstdint>
#include <string>

#include "platform/ports.h"
#include "platform/http_cancel.h"
#include "support/soap_call.h"
#include "support/support_failure.h"

namespace orvane {

// Settings under the program's key; a missing or unusable one takes its default.
inline constexpr wchar_t kSettingSupportHost[] = L"SupportHost";            // "support.orvane.example"
inline constexpr wchar_t kSettingSupportPort[] = L"SupportPort";            // "80"
inline constexpr wchar_t kSettingSupportNamespace[] = L"SupportNamespace";  // "http://support.orvane.example/"
// The values a sent report leaves for the status query.
inline constexpr wchar_t kSupportLogId[] = L"LogID";  // REG_DWORD
inline constexpr wchar_t kSupportEmail[] = L"Email";  // REG_SZ

SoapEndpoint SupportEndpoint(RegistryPort& reg);

extern const wchar_t kMessageConnectToSend[];  // "Please connect to Internet so you can send your log data."
extern const wchar_t kMessageReportSent[];     // "Your report was sent successfully."
extern const wchar_t kMessageReportRefused[];  // "There was some problem in sending the data. Please try again."

// "EN " + the product version.
std::wstring SupportProductVersion(const std::wstring& product_version);

struct SendLogResult {
  bool sent = false;        // the service took the report
  SupportFailure failure = SupportFailure::kNone;  // why the call got no answer
  std::wstring message;     // what to tell the user; "" after a cancel
  std::wstring error;       // why the call failed, for logs; "" otherwise
  std::int32_t log_id = -1;
};
// ReportComputerLog with LogID -1; on success stores "LogID" and "Email". `cancel` (may be
// null) lets another thread end the call at once.
SendLogResult SendComputerLog(const Ports& ports, const std::wstring& email, const std::wstring& description,
                              const std::wstring& log, const std::wstring& product_version,
                              HttpCancel* cancel = nullptr);

struct StatusResult {
  bool call_ok = false;    // false: the service gave no answer; `message` says why
  SupportFailure failure = SupportFailure::kNone;
  std::wstring message;    // for a failed call: what to tell the user ("" after a cancel)
  bool available = false;  // GetStatusResult > 0
  std::wstring comments;
  std::wstring commands;
  std::wstring error;
};
// GetStatus with the stored "LogID" and "Email".
StatusResult QueryStatus(const Ports& ports, HttpCancel* cancel = nullptr);

// Removes "LogID" and "Email" (after a solution has run).
void ForgetSupportCase(RegistryPort& reg);

}  // namespace orvane
