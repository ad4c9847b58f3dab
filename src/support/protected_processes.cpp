/*
 * Refuses ending a process Windows cannot do without, matched by its base name against a fixed
 * list without case, or by id 0 or 4 whatever its name.
 */
#include "support/protected_processes.h"

#include "base/text.h"

namespace orvane {
namespace {

constexpr const wchar_t* kWindowsNeeds[] = {L"System",   L"smss",     L"csrss", L"wininit",
                                            L"winlogon", L"services", L"lsass", L"svchost"};

}  // namespace

std::wstring ProtectedProcessRefusal(const std::wstring& name, std::uint32_t id) {
  std::wstring base = name;
  // Only a name longer than the suffix loses it: "smss.exe" becomes "smss", while ".exe" alone
  // stays as it is.
  if (base.size() > 4 && EqualsNoCase(base.substr(base.size() - 4), L".exe")) base.resize(base.size() - 4);
  for (const wchar_t* needed : kWindowsNeeds)
    if (EqualsNoCase(base, needed)) return L"Windows needs this process to run";
  if (id == 0 || id == 4) return L"Windows needs this process to run";
  return L"";
}

}  // namespace orvane
