#include "tools/command_program.h"

#include "base/text.h"

namespace orvane {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring TrimLeft(const std::wstring& text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  return text.substr(at);
}

bool IsFullPath(const std::wstring& path) {
  const bool letter = path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
  const bool drive = letter && path[1] == L':' && path[2] == L'\\';
  return drive || (path.size() > 2 && path[0] == L'\\' && path[1] == L'\\');
}

bool IsBareName(const std::wstring& path) { return path.find_first_of(L"\\/:") == std::wstring::npos; }

bool HasExtension(const std::wstring& path) {
  const std::size_t name = path.find_last_of(L"\\/");
  return path.find(L'.', name == std::wstring::npos ? 0 : name + 1) != std::wstring::npos;
}

// A text that can be a path at all: no forward slash (it starts a switch such as "/S"), no
// colon but the drive's, none of the characters no file name holds.
bool IsPathText(const std::wstring& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'/' || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*' || c < 32) return false;
    if (c == L':' && i != 1) return false;
  }
  return true;
}

// The text names a program file by its extension ("...\uninst.exe").
bool NamesProgramFile(const std::wstring& path) {
  const std::wstring lower = ToLower(path);
  for (const wchar_t* extension : {L".exe", L".com", L".bat", L".cmd"})
    if (EndsWith(lower, extension)) return true;
  return false;
}

bool IsFile(FilePort& files, const std::wstring& path) {
  const std::uint32_t attributes = files.GetAttributes(path);
  return attributes != kInvalidAttributes && (attributes & kAttrDirectory) == 0;
}

// The existing file a candidate names; "" when it names none.
std::wstring ExistingFile(FilePort& files, std::wstring candidate, const std::vector<std::wstring>& search_folders) {
  if (candidate.empty()) return L"";
  if (!HasExtension(candidate)) candidate += L".exe";
  if (IsBareName(candidate)) {
    for (const std::wstring& folder : search_folders) {
      if (folder.empty()) continue;
      const std::wstring path = folder.back() == L'\\' ? folder + candidate : folder + L"\\" + candidate;
      if (IsFile(files, path)) return path;
    }
    return L"";
  }
  return IsFullPath(candidate) && IsFile(files, candidate) ? candidate : L"";
}

CommandProgram Found(const std::wstring& application, const std::wstring& rest) {
  CommandProgram program;
  program.found = true;
  program.application = application;
  program.arguments = TrimLeft(rest);
  program.command_line = L"\"" + application + L"\"";
  if (!program.arguments.empty()) program.command_line += L" " + program.arguments;
  return program;
}

}  // namespace

CommandProgram FindCommandProgram(FilePort& files, const std::wstring& command_line,
                                  const std::vector<std::wstring>& search_folders) {
  const std::wstring line = TrimLeft(command_line);
  if (line.empty()) return {};
  if (line[0] == L'"') {
    const std::size_t close = line.find(L'"', 1);
    const std::wstring quoted = line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
    const std::wstring rest = close == std::wstring::npos ? L"" : line.substr(close + 1);
    if (!IsPathText(quoted)) return {};
    const std::wstring path = ExistingFile(files, quoted, search_folders);
    return path.empty() ? CommandProgram{} : Found(path, rest);
  }
  // The parts of the line that can name the program, longest first: the whole line, then
  // each part that ends before a blank.
  std::vector<std::size_t> ends;
  for (std::size_t end = line.size(); end > 0;) {
    if (!IsBlank(line[end - 1]) && IsPathText(line.substr(0, end))) ends.push_back(end);
    const std::size_t blank = line.find_last_of(L" \t", end - 1);
    if (blank == std::wstring::npos) break;
    end = blank;
  }
  // When some part names a program file by its extension, the program is one of those: a
  // shorter part without one ("C:\Program" of "C:\Program Files\...") is never tried, so a
  // missing uninstaller starts nothing else.
  bool named = false;
  for (std::size_t end : ends) named = named || NamesProgramFile(line.substr(0, end));
  for (std::size_t end : ends) {
    const std::wstring candidate = line.substr(0, end);
    if (named && !NamesProgramFile(candidate)) continue;
    const std::wstring path = ExistingFile(files, candidate, search_folders);
    if (!path.empty()) return Found(path, line.substr(end));
  }
  return {};
}

}  // namespace orvane
