#include "support/protected_folders.h"

#include <vector>

#include "base/text.h"
#include "support/tokens.h"

namespace orvane {
namespace {

// Environment variables naming protected folders; the profiles' root is the folder above
// %USERPROFILE% (and %PUBLIC%).
constexpr const wchar_t* kProtectedVariables[] = {
    L"%SystemRoot%",   L"%WinDir%",       L"%ProgramFiles%",   L"%ProgramFiles(x86)%",
    L"%ProgramW6432%", L"%USERPROFILE%",  L"%PUBLIC%",         L"%ALLUSERSPROFILE%",
    L"%ProgramData%",  L"%CommonProgramFiles%", L"%CommonProgramFiles(x86)%", L"%SystemDrive%"};

// The path's components, upper-cased, with "X:" or "\\server\share" as the first; empty when
// the path is not a full one or holds "." or "..".
std::vector<std::wstring> Components(const std::wstring& path) {
  std::wstring text = path;
  for (wchar_t& c : text)
    if (c == L'/') c = L'\\';
  std::vector<std::wstring> out;
  if (text.size() >= 2 && text[1] == L':' && ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'))) {
    if (text.size() > 2 && text[2] != L'\\') return {};  // "C:dir" is relative to a current folder
    out.push_back(ToUpper(text.substr(0, 2)));
    text = text.substr(2);
  } else if (StartsWith(text, L"\\\\")) {
    std::vector<std::wstring> parts = Tokens(text, L'\\');
    if (parts.size() < 2 || parts[0] == L"?" || parts[0] == L".") return {};  // device paths are never ours
    out.push_back(ToUpper(L"\\\\" + parts[0] + L"\\" + parts[1]));
    text = text.substr(2 + parts[0].size() + 1 + parts[1].size());
  } else {
    return {};
  }
  for (const std::wstring& part : Tokens(text, L'\\')) {
    // Windows drops trailing dots and blanks from names: "C:\Windows." is the Windows folder.
    std::wstring name = part;
    while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.pop_back();
    if (name.empty()) return {};  // ".", "..", or a name of dots and blanks
    out.push_back(ToUpper(name));
  }
  return out;
}

bool IsPrefix(const std::vector<std::wstring>& shorter, const std::vector<std::wstring>& longer) {
  if (shorter.size() > longer.size()) return false;
  for (std::size_t i = 0; i < shorter.size(); ++i)
    if (shorter[i] != longer[i]) return false;
  return true;
}

}  // namespace

bool IsProtectedFolder(FilePort& files, const std::wstring& path) {
  const std::vector<std::wstring> target = Components(path);
  if (target.size() < 2) return true;  // not a full path, or a drive or share root
  for (const wchar_t* variable : kProtectedVariables) {
    const std::wstring expanded = files.ExpandEnvironment(variable);
    if (expanded.empty() || expanded.find(L'%') != std::wstring::npos) continue;
    std::vector<std::wstring> guarded = Components(expanded);
    if (guarded.empty()) continue;
    // The folder itself, or one that holds it.
    if (IsPrefix(target, guarded)) return true;
    // Profiles: every folder directly in the profiles' root is someone's profile.
    const bool profile = EqualsNoCase(variable, L"%USERPROFILE%") || EqualsNoCase(variable, L"%PUBLIC%");
    if (profile && guarded.size() >= 2 && target.size() == guarded.size()) {
      guarded.pop_back();
      if (IsPrefix(guarded, target)) return true;
    }
  }
  return false;
}

}  // namespace orvane
