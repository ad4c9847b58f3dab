/*
 * Path helpers over the file port: environment expansion, the program and application-data
 * folders, splitting at the last backslash, existence checks, and detection of paths that lead
 * elsewhere. LeadsElsewhere compares the port's resolved path with the given one after PlainPath
 * has folded separators. Differences in slash direction, doubled or trailing backslashes, and case
 * therefore do not count as a redirect.
 */
#include "core/file_services.h"

#include "base/text.h"

namespace orvane {

std::wstring ExpandPath(FilePort& files, const std::wstring& text) {
  return files.ExpandEnvironment(text);
}

std::wstring ProgramFolder(FilePort& files) {
  std::wstring path = files.ModuleFileName();
  // Clipped at 260 characters, the classic MAX_PATH limit, before the folder part is cut off.
  if (path.size() > 260) path.resize(260);
  std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? path : path.substr(0, slash);
}

std::wstring AppDataFolder(FilePort& files) { return ExpandPath(files, L"%APPDATA%") + L"\\Orvane"; }

std::wstring FileNameOf(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring FolderOf(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? L"" : path.substr(0, slash);
}

bool PathExists(FilePort& files, const std::wstring& path) {
  if (path.empty()) return false;
  // The callback stops the search at the first entry, so only whether anything matched is
  // reported; a wildcard path counts when any entry matches.
  return files.Find(path, [](const FindEntry&) { return false; });
}

std::wstring AddTrailingBackslash(const std::wstring& path) {
  if (path.empty() || path.back() == L'\\' || path.back() == L'/') return path;
  return path + L"\\";
}

namespace {

// Separators as one backslash each, no trailing one, so that two spellings of a path compare.
std::wstring PlainPath(const std::wstring& path) {
  std::wstring plain;
  for (wchar_t c : path) {
    if (c == L'/') c = L'\\';
    // The size check lets a leading double backslash stay, so a UNC prefix survives. Example:
    // "C:/a//b/" becomes "C:\a\b".
    if (c == L'\\' && !plain.empty() && plain.back() == L'\\' && plain.size() > 1) continue;
    plain.push_back(c);
  }
  while (plain.size() > 3 && plain.back() == L'\\') plain.pop_back();
  return plain;
}

}  // namespace

bool LeadsElsewhere(FilePort& files, const std::wstring& path) {
  FileFacts facts;
  if (files.Inspect(path, &facts) != kOk) return false;
  // More than one hard link means other names share the file.
  if ((facts.attributes & kAttrReparsePoint) || facts.hard_links > 1) return true;
  const std::wstring resolved = files.ResolvePath(path);
  // An empty resolution also counts as leading elsewhere, because where the path lands cannot be
  // confirmed.
  return resolved.empty() || !EqualsNoCase(PlainPath(resolved), PlainPath(path));
}

}  // namespace orvane
