#pragma once
// The checks of the send-log window's fields, in the order the window makes them.
#include <string>

namespace orvane {

// Local part and domain around an at sign, and a domain with a dot between two parts
// (tokens: empty pieces are skipped, so "a@@b.com" passes and "a@b." does not).
bool IsEmailAddressAccepted(const std::wstring& address);

extern const wchar_t kMessageNoName[];         // "Please enter your Name to proceed."
extern const wchar_t kMessageNoEmail[];        // "Please enter your Email address to proceed."
extern const wchar_t kMessageBadEmail[];       // "Your email address is not correct; please verify and try again."
extern const wchar_t kMessageNoDescription[];  // "Please provide a full description of your problem.\r\nNOTE: ..."
extern const wchar_t kMessageNoConnection[];   // "No internet connection available. Please check your connection."

// The message for the first field that stops the send; "" when the form may be sent.
std::wstring CheckSendLogForm(const std::wstring& name, const std::wstring& email, const std::wstring& description);

}  // namespace orvane
