#include "support/protected_folders.h"

#include "base/text.h"
#include "support/local_path.h"

namespace orvane {
namespace {

// Folders guarded with everything inside them: from the shell, then from the environment.
struct Source {
  int csidl;  // -1: none
  const wchar_t* variable;  // nullptr: none
  const wchar_t* what;
};
constexpr Source kInside[] = {
    {kCsidlWindows, L"%SystemRoot%", L"the Windows folder"},
    {-1, L"%WinDir%", L"the Windows folder"},
    {kCsidlProgramFiles, L"%ProgramFiles%", L"a Program Files folder"},
    {kCsidlProgramFilesX86, L"%ProgramFiles(x86)%", L"a Program Files folder"},
    {-1, L"%ProgramW6432%", L"a Program Files folder"},
    {kCsidlProgramFilesCommon, L"%CommonProgramFiles%", L"a Program Files folder"},
    {kCsidlProgramFilesCommonX86, L"%CommonProgramFiles(x86)%", L"a Program Files folder"},
    {-1, L"%CommonProgramW6432%", L"a Program Files folder"},
    {kCsidlCommonAppData, L"%ProgramData%", L"the shared program data folder"},
    {-1, L"%ALLUSERSPROFILE%", L"the shared program data folder"},
    {-1, L"%PUBLIC%", L"the public profile"},
};
// The signed-in user's own folders: guarded themselves, not what they hold.
constexpr int kOwnShellFolders[] = {
    kCsidlDesktop,   kCsidlPrograms,  kCsidlPersonal,      kCsidlFavorites,     kCsidlStartup,
    kCsidlRecent,    kCsidlSendTo,    kCsidlStartMenu,     kCsidlTemplates,     kCsidlAppData,
    kCsidlLocalAppData, kCsidlCookies, kCsidlHistory,      kCsidlInternetCache,
};

std::wstring Expanded(FilePort& files, const wchar_t* variable) {
  if (!variable) return L"";
  const std::wstring text = files.ExpandEnvironment(variable);
  return text.find(L'%') == std::wstring::npos ? text : L"";
}

std::wstring Joined(const std::vector<std::wstring>& parts) {
  LocalPath path;
  path.parts = parts;
  return path.Text();
}

PlaceCheck Refuse(std::wstring why) {
  PlaceCheck check;
  check.refusal = std::move(why);
  return check;
}

}  // namespace

ProtectedFolders::ProtectedFolders(FilePort& files, ShellPort& shell) : files_(files) {
  computer_ = Expanded(files, L"%COMPUTERNAME%");
  for (const Source& s : kInside) {
    if (s.csidl >= 0) Add(shell.SpecialFolder(s.csidl), s.what, Guard::kInside);
    Add(Expanded(files, s.variable), s.what, Guard::kInside);
  }
  const std::wstring module = files.ModuleFileName();
  const std::size_t slash = module.find_last_of(L"\\/");
  if (slash != std::wstring::npos) Add(module.substr(0, slash), L"the program's own folder", Guard::kInside);

  // The profile the system gives the signed-in user; the environment only when the shell
  // knows none (a user may set USERPROFILE to someone else's profile).
  std::wstring profile = shell.SpecialFolder(kCsidlProfile);
  if (profile.empty()) profile = Expanded(files, L"%USERPROFILE%");
  std::wstring why;
  if (!profile.empty()) {
    own_profile_ = Resolve(profile, &why);
    if (own_profile_.size() >= 3) {
      profiles_root_.assign(own_profile_.begin(), own_profile_.end() - 1);
      Add(Joined(profiles_root_), L"the folder of user profiles", Guard::kItself);
    }
    Add(Joined(own_profile_), L"your profile folder", Guard::kItself);
  }
  for (int csidl : kOwnShellFolders) Add(shell.SpecialFolder(csidl), L"one of your own shell folders", Guard::kItself);
  for (const wchar_t* variable : {L"%APPDATA%", L"%LOCALAPPDATA%"})
    Add(Expanded(files, variable), L"one of your own shell folders", Guard::kItself);
  Add(files.TempPath(), L"your temporary folder", Guard::kItself);
}

void ProtectedFolders::Add(const std::wstring& path, const wchar_t* what, Guard guard) {
  if (path.empty()) return;
  std::wstring why;
  std::vector<std::wstring> parts = Resolve(path, &why);
  // A folder that leads nowhere readable is still guarded as written.
  if (parts.empty()) parts = ReadLocalPath(path, computer_).parts;
  // A drive root would refuse everything inside; roots are refused on their own anyway.
  if (parts.size() < 2) return;
  guarded_.push_back({std::move(parts), what, guard});
}

std::vector<std::wstring> ProtectedFolders::Resolve(const std::wstring& path, std::wstring* refusal) {
  const LocalPath local = ReadLocalPath(path, computer_);
  if (!local.ok()) {
    *refusal = local.refusal;
    return {};
  }
  // The nearest part that is there, as the file system names it; the rest as written.
  for (std::size_t n = local.parts.size(); n >= 1; --n) {
    LocalPath head;
    head.parts.assign(local.parts.begin(), local.parts.begin() + static_cast<std::ptrdiff_t>(n));
    const std::wstring head_text = head.Text();
    const std::wstring resolved = files_.ResolvePath(head_text);
    if (!resolved.empty()) {
      LocalPath place = ReadLocalPath(resolved, computer_);
      if (!place.ok()) {
        *refusal = L"it leads to " + resolved + L", and " + place.refusal;
        return {};
      }
      place.parts.insert(place.parts.end(), local.parts.begin() + static_cast<std::ptrdiff_t>(n), local.parts.end());
      return place.parts;
    }
    // Something is there that does not lead anywhere the system can name: a link to a
    // missing place, or a name that cannot be opened.
    FileFacts facts;
    if (files_.Inspect(head_text, &facts) == kOk) {
      *refusal = L"where " + head_text + L" leads cannot be told";
      return {};
    }
  }
  *refusal = L"its drive is not there";
  return {};
}

PlaceCheck ProtectedFolders::Check(const std::wstring& path, PlaceKind kind) {
  std::wstring why;
  const std::vector<std::wstring> place = Resolve(path, &why);
  if (place.empty()) return Refuse(why);
  const std::wstring text = Joined(place);
  if (place.size() < 2) return Refuse(L"it is the root of a drive");
  if (place.size() == 2 && kind == PlaceKind::kFile)
    return Refuse(L"it lies directly in the root of a drive, where Windows keeps the files it starts from");
  // The most telling reason first: the folder itself, then what holds the place, then what
  // the place holds.
  for (const Guarded& g : guarded_)
    if (g.parts.size() == place.size() && Holds(g.parts, place))
      return Refuse(L"it is " + std::wstring(g.what) + L" (" + Joined(g.parts) + L")");
  for (const Guarded& g : guarded_)
    if (g.guard == Guard::kInside && Holds(g.parts, place))
      return Refuse(L"it lies in " + std::wstring(g.what) + L" (" + Joined(g.parts) + L")");
  for (const Guarded& g : guarded_)
    if (Holds(place, g.parts)) return Refuse(L"it holds " + std::wstring(g.what) + L" (" + Joined(g.parts) + L")");
  if (!profiles_root_.empty() && Holds(profiles_root_, place) && !Holds(own_profile_, place))
    return Refuse(L"it lies in another user's profile");
  PlaceCheck check;
  check.place = text;
  return check;
}

}  // namespace orvane
