#include "scan/path_rules.h"

#include <algorithm>
#include <cwchar>

#include "core/file_services.h"
#include "base/text.h"

namespace orvane {

const wchar_t* const kKnownFileTypes[9] = {L".exe", L".dll", L".txt", L".ttf", L".chm",
                                           L".wav", L".jpg", L".bmp", L".xml"};

namespace {

constexpr std::size_t kMaxPath = 260;
const wchar_t kSystemRootPrefix[] = L"\\SystemRoot\\";
const wchar_t kNtPrefix[] = L"\\??\\";
const wchar_t kNtUncPrefix[] = L"\\??\\UNC\\";

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

// For an ASCII part: no other letter folds onto an ASCII one.
bool ContainsNoCase(const std::wstring& text, const std::wstring& part) {
  auto same = [](wchar_t a, wchar_t b) { return AsciiLower(a) == AsciiLower(b); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

}  // namespace

bool NeedsExpansion(const std::wstring& text) { return text.find(L'%') != std::wstring::npos; }

bool HasDriveColon(FilePort& files, const std::wstring& text) {
  // Most texts name no variable: expanding them would give them back unchanged.
  if (!NeedsExpansion(text) && !ContainsNoCase(text, L"\\systemroot"))
    return text.find(L':') != std::wstring::npos;
  std::wstring copy = ReplaceAll(ToLower(text), L"\\systemroot", L"%systemroot%");
  std::wstring expanded = ExpandPath(files, copy);
  return !expanded.empty() && expanded.find(L':') != std::wstring::npos;
}

bool IsSinglePlainPath(const std::wstring& text) {
  if (text.find_first_of(L",;{}") != std::wstring::npos) return false;
  std::size_t first = text.find(L'.');
  return first != std::wstring::npos && text.find(L'.', first + 1) == std::wstring::npos;
}

bool IsExemptProgram(const std::wstring& text) {
  return text.find(L"msiexec.exe") != std::wstring::npos || text.find(L"rundll32") != std::wstring::npos;
}

bool HasKnownFileType(const std::wstring& text) {
  const std::size_t start = text.size() > 4 ? text.size() - 4 : 0;
  for (const wchar_t* type : kKnownFileTypes) {
    // The tail, lower-cased, begins with the type.
    std::size_t i = 0;
    while (type[i] != 0 && start + i < text.size()) {
      if (AsciiLower(text[start + i]) != type[i]) break;
      ++i;
    }
    if (type[i] == 0) return true;
  }
  return false;
}

std::wstring ExistenceTestPath(FilePort& files, const std::wstring& path) {
  // Registry values often carry kernel-style paths. Read literally, "\SystemRoot\x.dll" would
  // name a folder below the current drive's root and every such value would look dangling.
  if (StartsWithNoCase(path, kSystemRootPrefix)) {
    std::wstring windows = ExpandPath(files, L"%SystemRoot%");
    if (windows.empty() || windows.find(L'%') != std::wstring::npos) return path;
    return AddTrailingBackslash(windows) + path.substr(std::wcslen(kSystemRootPrefix));
  }
  if (StartsWithNoCase(path, kNtUncPrefix)) return L"\\\\" + path.substr(std::wcslen(kNtUncPrefix));
  if (StartsWith(path, kNtPrefix)) return path.substr(std::wcslen(kNtPrefix));
  return path;
}

bool FileReferenceIsValid(FilePort& files, const std::wstring& path) {
  if (!HasKnownFileType(path)) return true;
  std::wstring target = ExistenceTestPath(files, path);
  if (target.size() >= kMaxPath) return false;
  // Wildcards name no single file; the attribute query would refuse them.
  if (target.find_first_of(L"*?") != std::wstring::npos) return false;
  return files.GetAttributes(target) != kInvalidAttributes;
}

}  // namespace orvane
