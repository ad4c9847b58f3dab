/*
 * Builds the endpoint from registry settings, sends the log report and asks for the case's status,
 * each through CallSoap with an optional cancel. A report the service accepts with an identifier
 * stores LogID and Email under the settings key; QueryStatus sends them back as ID and Email, and
 * ForgetSupportCase deletes them. A failed call is classified into a message for the user, which
 * is empty after a cancel, and the transport error is kept apart for logs.
 */
#include "support/support_service.h"

#include <cstdint>

#include "core/registry_access.h"
#include "core/settings.h"

namespace orvane {
namespace {

constexpr wchar_t kDefaultHost[] = L"support.orvane.example";
constexpr wchar_t kDefaultNamespace[] = L"http://support.orvane.example/";
constexpr wchar_t kServicePath[] = L"/service.asmx";

// A header value must stay on its line and a namespace inside its quotes.
bool UsableSetting(const std::wstring& text) {
  // Empty text is refused, so an unset value takes its default.
  if (text.empty()) return false;
  for (wchar_t c : text)
    if (c < 0x20 || c == L'"' || c == 0x7F) return false;
  return true;
}

bool ReadInt(const std::wstring& text, std::int32_t* number) {
  // Eleven characters fit "-2147483648", so longer text is refused before the digit loop runs; a
  // lone "-" has no digits and fails too.
  if (text.empty() || text.size() > 11) return false;
  std::size_t at = text[0] == L'-' ? 1 : 0;
  if (at == text.size()) return false;
  long long value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < L'0' || text[at] > L'9') return false;
    value = value * 10 + (text[at] - L'0');
  }
  if (text[0] == L'-') value = -value;
  // Checked after the sign is applied, so "-2147483648" passes and "2147483648" fails; *number is
  // left alone on any failure.
  if (value < INT32_MIN || value > INT32_MAX) return false;
  *number = static_cast<std::int32_t>(value);
  return true;
}

// Surrounding blanks are allowed in XML Schema numbers and booleans.
std::wstring Trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return L"";
  return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

}  // namespace

const wchar_t kMessageConnectToSend[] = L"Please connect to Internet so you can send your log data.";
const wchar_t kMessageReportSent[] = L"Your report was sent successfully.";
const wchar_t kMessageReportRefused[] = L"There was some problem in sending the data. Please try again.";

SoapEndpoint SupportEndpoint(RegistryPort& reg) {
  SoapEndpoint endpoint;
  const std::wstring host = GetSetting(reg, kSettingSupportHost);
  // The host goes into a header line, so besides control characters and quotes it may hold no
  // slash, colon or space; the port and path come from their own settings.
  endpoint.host = UsableSetting(host) && host.find_first_of(L"/: ") == std::wstring::npos ? host : kDefaultHost;
  std::int32_t port = 0;
  // Only 1 to 65535 is taken; "0", "70000" or text that is not a number falls back to port 80.
  endpoint.port = ReadInt(GetSetting(reg, kSettingSupportPort), &port) && port > 0 && port < 65536
                      ? static_cast<std::uint16_t>(port)
                      : 80;
  const std::wstring ns = GetSetting(reg, kSettingSupportNamespace);
  endpoint.ns = UsableSetting(ns) ? ns : kDefaultNamespace;
  endpoint.path = kServicePath;
  return endpoint;
}

std::wstring SupportProductVersion(const std::wstring& product_version) { return L"EN " + product_version; }

SendLogResult SendComputerLog(const Ports& ports, const std::wstring& email, const std::wstring& description,
                              const std::wstring& log, const std::wstring& product_version,
                              HttpCancel* cancel) {
  SendLogResult result;
  // The report always goes out with LogID -1; the identifier to keep comes back in the reply.
  const SoapReply reply = CallSoap(*ports.http, *ports.xml, SupportEndpoint(*ports.registry), L"ReportComputerLog",
                                   {{L"Email", SoapType::String, email},
                                    {L"ProductVersion", SoapType::String, product_version},
                                    {L"Log", SoapType::String, log},
                                    {L"Description", SoapType::String, description},
                                    {L"LogID", SoapType::Int, L"-1"}},
                                   cancel);
  if (reply.outcome == SoapReply::Outcome::Failed) {
    result.failure = ClassifySupportFailure(*ports.http, reply);
    // A kCancelled failure gets no message, so the caller shows nothing.
    if (result.failure == SupportFailure::kNoConnection) result.message = kMessageConnectToSend;
    else if (result.failure == SupportFailure::kServiceFailed) result.message = ReportNotTakenMessage(reply);
    result.error = reply.error;
    return result;
  }
  // A 202 returns nothing: the result stays false and the identifier -1.
  auto value = [&reply](const wchar_t* name) {
    auto it = reply.values.find(name);
    // A missing name reads as "", which neither the acceptance test nor ReadInt takes.
    return it == reply.values.end() ? std::wstring() : Trimmed(it->second);
  };
  const std::wstring accepted = value(L"ReportComputerLogResult");
  std::int32_t log_id = -1;
  const bool has_id = ReadInt(value(L"LogID"), &log_id);
  // Both an accepting result ("true" or "1" after trimming) and a readable identifier are needed
  // before anything is stored; for example "true" with LogID "42" stores 42 and the email.
  if ((accepted == L"true" || accepted == L"1") && has_id) {
    WriteRegistryDword(*ports.registry, kHkeyLocalMachine, kSettingsKey, kSupportLogId, static_cast<std::uint32_t>(log_id));
    WriteRegistryString(*ports.registry, kHkeyLocalMachine, kSettingsKey, kSupportEmail, email);
    result.sent = true;
    result.log_id = log_id;
    result.message = kMessageReportSent;
    return result;
  }
  // An acceptance without an identifier still reaches the user as the refusal message, with the
  // reason kept in error.
  if (accepted == L"true" || accepted == L"1") result.error = L"the service took the report without an identifier";
  result.message = kMessageReportRefused;
  return result;
}

StatusResult QueryStatus(const Ports& ports, HttpCancel* cancel) {
  StatusResult result;
  // The DWORD that SendComputerLog wrote is reinterpreted as signed, so 0xFFFFFFFF goes out as
  // "-1".
  const std::int32_t log_id = static_cast<std::int32_t>(ReadRegistryDword(*ports.registry, kSettingsKey, kSupportLogId));
  const std::wstring email = ReadRegistryString(*ports.registry, kHkeyLocalMachine, kSettingsKey, kSupportEmail);
  const SoapReply reply = CallSoap(*ports.http, *ports.xml, SupportEndpoint(*ports.registry), L"GetStatus",
                                   {{L"ID", SoapType::Int, std::to_wstring(log_id)},
                                    {L"Email", SoapType::String, email},
                                    {L"Comments", SoapType::String, L""},
                                    {L"SolutionCommands", SoapType::String, L""}},
                                   cancel);
  if (reply.outcome == SoapReply::Outcome::Failed) {
    result.failure = ClassifySupportFailure(*ports.http, reply);
    if (result.failure == SupportFailure::kNoConnection) result.message = kMessageConnectToSend;
    else if (result.failure == SupportFailure::kServiceFailed) result.message = ServiceNotReachedMessage(reply);
    result.error = reply.error;
    return result;
  }
  // From here on the service answered; whether a solution exists depends only on GetStatusResult.
  result.call_ok = true;
  auto value = [&reply](const wchar_t* name) {
    auto it = reply.values.find(name);
    return it == reply.values.end() ? std::wstring() : it->second;
  };
  std::int32_t status = 0;
  // Only a positive status fills comments and commands; a status of zero, a negative one or
  // unreadable text leaves available false.
  if (ReadInt(Trimmed(value(L"GetStatusResult")), &status) && status > 0) {
    result.available = true;
    result.comments = value(L"Comments");
    result.commands = value(L"SolutionCommands");
  }
  return result;
}

void ForgetSupportCase(RegistryPort& reg) {
  DeleteRegistryValue(reg, kHkeyLocalMachine, kSettingsKey, kSupportLogId);
  DeleteRegistryValue(reg, kHkeyLocalMachine, kSettingsKey, kSupportEmail);
}

}  // namespace orvane
