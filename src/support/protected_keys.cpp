#include "support/protected_keys.h"

#include "base/text.h"
#include "support/tokens.h"

namespace orvane {
namespace {

// Hives of the machine that hold its configuration, services, accounts and secrets.
constexpr const wchar_t* kMachineHives[] = {L"SYSTEM", L"SAM", L"SECURITY"};
// Keys that decide what Windows starts and how: logon, debuggers put before programs, services.
constexpr const wchar_t* kGuardedKeys[] = {L"Winlogon", L"Image File Execution Options", L"Services"};

}  // namespace

std::wstring ProtectedKeyRefusal(const std::wstring& root, const std::wstring& subkey) {
  const std::vector<std::wstring> names = Tokens(subkey, L'\\');
  if (EqualsNoCase(root, L"HKEY_LOCAL_MACHINE") && !names.empty())
    for (const wchar_t* hive : kMachineHives)
      if (EqualsNoCase(names[0], hive))
        return L"HKEY_LOCAL_MACHINE\\" + std::wstring(hive) + L" holds the system's own settings";
  for (const std::wstring& name : names)
    for (const wchar_t* key : kGuardedKeys)
      if (EqualsNoCase(name, key)) return L"keys named " + std::wstring(key) + L" decide how Windows starts";
  return L"";
}

}  // namespace orvane
