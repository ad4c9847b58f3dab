/*
 * Splits a path into drive, folder, name, title and extension by string search alone. FullPath
 * joins drive, folder and name back into one path with backslashes, so "C:/a/b.txt" comes back as
 * C:\a\b.txt.
 */
#include "base/file_path_parts.h"

namespace orvane {

std::wstring FilePathParts::FullPath() const { return drive + folder + name; }

FilePathParts SplitFilePath(const std::wstring& path) {
  FilePathParts parts;
  std::wstring text = path;
  // Only one enclosing pair of quotes is removed, and only when both ends have one.
  if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') text = text.substr(1, text.size() - 2);
  if (text.empty()) return parts;

  std::size_t start = 0;
  if (text.size() >= 2 && text[1] == L':') {
    parts.drive = text.substr(0, 2);
    start = 2;
  }
  const std::size_t slash = text.find_last_of(L"\\/");
  std::size_t name_start = start;
  if (slash != std::wstring::npos && slash >= start) {
    parts.folder = text.substr(start, slash + 1 - start);
    for (wchar_t& c : parts.folder)
      if (c == L'/') c = L'\\';
    name_start = slash + 1;
  }
  parts.name = text.substr(name_start);
  const std::size_t dot = parts.name.find_last_of(L'.');
  if (dot == std::wstring::npos) {
    parts.title = parts.name;
  } else {
    parts.title = parts.name.substr(0, dot);
    // ".log" has no title, and so no extension either
    if (!parts.title.empty()) parts.extension = parts.name.substr(dot + 1);
  }
  return parts;
}

}  // namespace orvane
