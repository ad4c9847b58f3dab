/*
 * Checks the send-log window's fields one at a time and returns the message for the first one that
 * fails, or an empty string when all pass; the email check looks only at the address's shape.
 */
#include "support/send_log_form.h"

#include "support/tokens.h"

namespace orvane {

const wchar_t kMessageNoName[] = L"Please enter your Name to proceed.";
const wchar_t kMessageNoEmail[] = L"Please enter your Email address to proceed.";
const wchar_t kMessageBadEmail[] = L"Your email address is not correct; please verify and try again.";
const wchar_t kMessageNoDescription[] =
    L"Please provide a full description of your problem.\r\nNOTE: the more details (error codes, error type, etc.), "
    L"the better chances we have to provide you with a relevant solution.";
const wchar_t kMessageNoConnection[] = L"No internet connection available. Please check your connection.";

bool IsEmailAddressAccepted(const std::wstring& address) {
  // Tokens skips empty pieces, so "@b.com" gives one part and is refused; only the piece after the
  // first at sign is checked for a dot.
  const std::vector<std::wstring> parts = Tokens(address, L'@');
  if (parts.size() < 2) return false;
  return Tokens(parts[1], L'.').size() >= 2;
}

std::wstring CheckSendLogForm(const std::wstring& name, const std::wstring& email, const std::wstring& description) {
  if (name.empty()) return kMessageNoName;
  if (email.empty()) return kMessageNoEmail;
  if (!IsEmailAddressAccepted(email)) return kMessageBadEmail;
  if (description.empty()) return kMessageNoDescription;
  return L"";
}

}  // namespace orvane
