#include "cleaners/firefox/firefox_profile.h"

#include "cleaners/firefox/profiles_ini.h"
#include "base/text.h"
#include "platform/ports.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxPathChars = 259;  // what a 260-character buffer holds

bool IsAbsolute(const std::wstring& path) {
  return (path.size() >= 2 && path[1] == L':') || StartsWith(path, L"\\\\");
}

// The folders of one profile entry. `roaming` and `local` end with "\Mozilla\Firefox\"
// (`local` may be empty).
FirefoxProfileFolders FoldersOf(std::wstring path, bool relative, const std::wstring& roaming,
                                const std::wstring& local) {
  path = ReplaceAll(path, L"/", L"\\");
  FirefoxProfileFolders f;
  if (relative) {
    f.profile = roaming + path;
    f.local_profile = local.empty() ? L"" : local + path;
    f.cache2_parent = local.empty() ? f.profile : f.local_profile;
  } else {
    f.profile = path;
    f.local_profile = local;
    f.cache2_parent = path;  // a profile outside the profiles folder keeps its cache inside
  }
  return f;
}

void AddOnce(FirefoxProfile* out, const FirefoxProfileFolders& folders) {
  for (const auto& f : out->folders)
    if (EqualsNoCase(f.profile, folders.profile)) return;
  out->folders.push_back(folders);
}

FirefoxProfile Discover(const Ports& ports) {
  FirefoxProfile result;
  std::wstring roaming = ports.shell->SpecialFolder(kCsidlAppData);
  std::wstring local = ports.shell->SpecialFolder(kCsidlLocalAppData);
  if (roaming.empty()) return result;
  roaming += L"\\Mozilla\\Firefox\\";
  if (!local.empty()) local += L"\\Mozilla\\Firefox\\";

  std::vector<std::uint8_t> bytes;
  if (ports.files->ReadFile(roaming + L"profiles.ini", &bytes) != kOk) return result;
  const ProfilesIni ini(bytes);
  auto usable = [](const std::wstring& path) { return !path.empty() && path.size() <= kMaxPathChars; };

  // The classic layout: the first profile entry, with both of its keys.
  const std::wstring path = ini.String(L"Profile0", L"Path", L"-1");
  const std::int32_t relative = ini.Int(L"Profile0", L"IsRelative", -1);
  if (path != L"-1" && relative != -1 && usable(path)) AddOnce(&result, FoldersOf(path, relative == 1, roaming, local));

  // Today's files name the profile each installation starts with in an "Install..." section,
  // and older ones mark the default entry with Default=1.
  const std::vector<std::wstring> sections = ini.Sections();
  auto relative_of = [&](const std::wstring& default_path) {
    for (const std::wstring& s : sections)
      if (StartsWithNoCase(s, L"Profile") &&
          EqualsNoCase(ReplaceAll(ini.String(s, L"Path", L""), L"/", L"\\"), ReplaceAll(default_path, L"/", L"\\")))
        return ini.Int(s, L"IsRelative", 1) == 1;
    return !IsAbsolute(ReplaceAll(default_path, L"/", L"\\"));
  };
  for (const std::wstring& s : sections) {
    if (!StartsWithNoCase(s, L"Install")) continue;
    const std::wstring default_path = ini.String(s, L"Default", L"");
    if (usable(default_path)) AddOnce(&result, FoldersOf(default_path, relative_of(default_path), roaming, local));
  }
  for (const std::wstring& s : sections) {
    if (!StartsWithNoCase(s, L"Profile") || ini.Int(s, L"Default", 0) != 1) continue;
    const std::wstring default_path = ini.String(s, L"Path", L"");
    if (usable(default_path)) AddOnce(&result, FoldersOf(default_path, ini.Int(s, L"IsRelative", 1) == 1, roaming, local));
  }
  // Every other profile of the file: a user may run several.
  for (const std::wstring& s : sections) {
    if (!StartsWithNoCase(s, L"Profile")) continue;
    const std::wstring other_path = ini.String(s, L"Path", L"");
    if (!usable(other_path)) continue;
    // Without IsRelative the path says it: a drive or server name is absolute.
    const std::int32_t other_relative = ini.Int(s, L"IsRelative", -1);
    const bool is_relative = other_relative == -1 ? !IsAbsolute(ReplaceAll(other_path, L"/", L"\\")) : other_relative == 1;
    AddOnce(&result, FoldersOf(other_path, is_relative, roaming, local));
  }
  result.found = !result.folders.empty();
  return result;
}

}  // namespace

std::wstring FirefoxProfileFolders::Source() const {
  std::wstring name = profile;
  while (!name.empty() && name.back() == L'\\') name.pop_back();
  const std::size_t slash = name.find_last_of(L'\\');
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  return L"Firefox, profile " + name;
}

FirefoxProfile FindFirefoxProfile(const Ports& ports) { return Discover(ports); }

}  // namespace orvane
