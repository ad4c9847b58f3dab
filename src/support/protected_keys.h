#pragma once
// Registry values a solution script may never delete: anything under HKLM\SYSTEM, HKLM\SAM
// and HKLM\SECURITY, and anything under a key named Winlogon, Image File Execution Options
// or Services wherever it lies (so in both registry views, under HKEY_CURRENT_USER and under
// every user of HKEY_USERS, ".DEFAULT" included). Names are compared without case and empty
// pieces between backslashes are ignored, as the registry ignores them.
#include <string>

namespace orvane {

// Why the value may not be deleted; "" when it may. `root` is the script's root name
// ("HKEY_LOCAL_MACHINE", ...).
std::wstring ProtectedKeyRefusal(const std::wstring& root, const std::wstring& subkey);

}  // namespace orvane
