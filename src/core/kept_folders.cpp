/*
 * Collects the folders a repair must not remove: the port's temporary path, three expanded
 * environment paths and, with a shell port, 21 CSIDL folders. All are stored without trailing
 * backslashes. Contains strips the query the same way and compares without case, so "C:\WINDOWS\"
 * matches the expanded "%WinDir%".
 */
#include "core/kept_folders.h"

#include "base/text.h"

namespace orvane {
namespace {

constexpr int kShellFolders[] = {
    kCsidlInternetCache, kCsidlCookies,  kCsidlHistory,       kCsidlAppData,        kCsidlLocalAppData,
    kCsidlCommonAppData, kCsidlWindows,  kCsidlDesktop,       kCsidlPrograms,       kCsidlPersonal,
    kCsidlFavorites,     kCsidlStartup,  kCsidlRecent,        kCsidlSendTo,         kCsidlStartMenu,
    kCsidlTemplates,     kCsidlProfile,  kCsidlCommonStartMenu, kCsidlCommonPrograms, kCsidlCommonStartup,
    kCsidlCommonDesktop,
};

std::wstring_view WithoutTrailingBackslash(std::wstring_view folder) {
  while (!folder.empty() && folder.back() == L'\\') folder.remove_suffix(1);
  return folder;
}

}  // namespace

KeptFolders::KeptFolders(FilePort& files, ShellPort* shell) {
  Add(files.TempPath());
  for (const wchar_t* variable : {L"%WinDir%\\Temp", L"%WinDir%", L"%USERPROFILE%"}) {
    std::wstring folder = files.ExpandEnvironment(variable);
    // A variable that stays unexpanded keeps its percent sign; that text is no folder and is
    // skipped.
    if (folder.find(L'%') == std::wstring::npos) Add(folder);
  }
  if (shell)
    for (int csidl : kShellFolders) Add(shell->SpecialFolder(csidl));
}

void KeptFolders::Add(std::wstring folder) {
  folder.assign(WithoutTrailingBackslash(folder));
  // Empty results, such as an unknown shell folder or a lone backslash, are dropped, so Contains
  // of "" or "\" never matches.
  if (!folder.empty()) folders_.push_back(std::move(folder));
}

bool KeptFolders::Contains(std::wstring_view folder) const {
  folder = WithoutTrailingBackslash(folder);
  for (const std::wstring& kept : folders_)
    if (EqualsNoCase(kept, folder)) return true;
  return false;
}

}  // namespace orvane
