/*
 * Reads a path text into a drive part followed by the names below it, resolved the way Windows
 * would, or returns a refusal giving the reason. ReadLocalPath turns "/" into "\" and unwraps the
 * "\\?\" and "\\.\" prefixes and this computer's administrative drive shares into a drive. It then
 * splits the rest into names, dropping empty names and ".", applying "..", and trimming trailing
 * dots and blanks. The literal "\\?\" form refuses those cases instead. Text joins the parts back
 * into one path, and Holds compares part lists without case.
 */
#include "support/local_path.h"

#include "base/text.h"

namespace orvane {
namespace {

// The parts stay empty, so a refused path never carries a place.
LocalPath Refused(const wchar_t* why) {
  LocalPath path;
  path.refusal = why;
  return path;
}

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// "C:" at the start, followed by nothing or a separator.
bool StartsWithDrive(const std::wstring& text) {
  // Accepts "C:" and "C:\x" but not "C:x", which falls through to the drive-relative refusal.
  return text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == L':' && (text.size() == 2 || text[2] == L'\\');
}

bool IsThisComputer(const std::wstring& server, const std::wstring& computer) {
  return EqualsNoCase(server, L"localhost") || server == L"127.0.0.1" ||
         (!computer.empty() && EqualsNoCase(server, computer));
}

// The separator-free pieces of `text` from `from` on, empty ones included.
std::wstring PieceAt(const std::wstring& text, std::size_t from, std::size_t* end) {
  // For "\\srv\C$\x" read from index 2, the cut is at 5, so this returns "srv" with end 5. With no
  // separator left, end is the text's length.
  std::size_t cut = text.find(L'\\', from);
  if (cut == std::wstring::npos) cut = text.size();
  *end = cut;
  return text.substr(from, cut - from);
}

bool HasForbiddenCharacter(const std::wstring& name) {
  for (wchar_t c : name)
    if (c < 32 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*') return true;
  return false;
}

}  // namespace

std::wstring LocalPath::Text() const {
  // A refused path yields empty text.
  if (parts.empty()) return L"";
  std::wstring text = parts[0];
  // A lone drive part is its root, for example "C:" gives "C:\".
  if (parts.size() == 1) return text + L"\\";
  for (std::size_t i = 1; i < parts.size(); ++i) text += L"\\" + parts[i];
  return text;
}

LocalPath ReadLocalPath(const std::wstring& text, const std::wstring& computer) {
  std::wstring t = text;
  for (wchar_t& c : t)
    if (c == L'/') c = L'\\';
  // "\\?\" passes names to the file system as written: no "." or "..", no trimming.
  bool literal = false;
  if (StartsWith(t, L"\\\\?\\") || StartsWith(t, L"\\\\.\\")) {
    // Only "\\?\" is literal; "\\.\" paths are unwrapped the same way but still get "." handling
    // and trimming.
    literal = t[2] == L'?';
    const std::wstring after = t.substr(4);
    // "\\?\UNC\srv\C$\x" becomes "\\srv\C$\x" and is then judged by the share branch below.
    if (StartsWithNoCase(after, L"UNC\\")) t = L"\\\\" + after.substr(4);
    else if (StartsWithDrive(after)) t = after;
    else return Refused(L"it is a device path, not a folder of a drive");
  }

  // Tested after unwrapping, so the "?" of a "\\?\" prefix is not counted.
  if (HasForbiddenCharacter(t)) return Refused(L"it holds a character no file name may hold");

  std::wstring drive, rest;
  if (StartsWithDrive(t)) {
    drive = ToUpper(t.substr(0, 2));
    rest = t.substr(2);
  } else if (StartsWith(t, L"\\\\")) {
    std::size_t end = 0;
    const std::wstring server = PieceAt(t, 2, &end);
    // "\\srv" with nothing after the server name has no share and is refused.
    if (server.empty() || end >= t.size()) return Refused(L"it is a network path");
    const std::wstring share = PieceAt(t, end + 1, &end);
    if (!IsThisComputer(server, computer)) return Refused(L"it is a network path, not a folder of this computer");
    // Only the administrative share of a drive ("C$") names a place the rules know.
    if (share.size() != 2 || !IsDriveLetter(share[0]) || share[1] != L'$')
      return Refused(L"it is a shared folder, not a path of a drive");
    drive = ToUpper(share.substr(0, 1)) + L":";
    // For "\\localhost\c$\Temp" the drive becomes "C:" and rest is "\Temp"; when the text ends at
    // the share, rest is empty.
    rest = t.substr(end);
  } else if (t.size() >= 2 && IsDriveLetter(t[0]) && t[1] == L':') {
    return Refused(L"it is relative to the drive's current folder");
  } else {
    return Refused(L"it is not a full path");
  }

  LocalPath out;
  out.parts.push_back(drive);
  std::size_t at = 0;
  // Because the test is "<=", the last piece is read even when it is empty. Afterwards at = end +
  // 1 passes the length, which ends the loop. For example, "\a\\b" yields the pieces "", "a", ""
  // and "b", and the empty ones are skipped.
  while (at <= rest.size()) {
    std::size_t end = 0;
    std::wstring name = PieceAt(rest, at, &end);
    at = end + 1;
    if (name.empty()) continue;
    if (name == L"." || name == L"..") {
      if (literal) return Refused(L"it climbs with \".\" or \"..\" where Windows does not resolve them");
      // "C:\..\x" reads as "C:\x", because the drive part is never removed.
      if (name == L".." && out.parts.size() > 1) out.parts.pop_back();  // ".." stops at the root
      continue;
    }
    if (name.find(L':') != std::wstring::npos) return Refused(L"it names a stream inside a file");
    // Windows drops trailing dots and blanks: "C:\Windows." is the Windows folder.
    const std::size_t size = name.size();
    while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.pop_back();
    // A name such as "..." or ". " trims to nothing.
    if (name.empty()) return Refused(L"it holds a name made of dots and blanks");
    if (literal && name.size() != size) return Refused(L"it holds a name that ends in a dot or blank");
    out.parts.push_back(name);
  }
  return out;
}

// {"C:","Windows"} holds {"c:","windows","System32"} and also itself, but not the reverse, because
// the longer list cannot hold the shorter one.
bool Holds(const std::vector<std::wstring>& outer, const std::vector<std::wstring>& inner) {
  if (outer.empty() || outer.size() > inner.size()) return false;
  for (std::size_t i = 0; i < outer.size(); ++i)
    if (!EqualsNoCase(outer[i], inner[i])) return false;
  return true;
}

}  // namespace orvane
