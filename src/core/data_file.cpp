/*
 * Reads and writes whole data files through the file port as UTF-16LE text, and creates folder
 * chains.
 */
#include "core/data_file.h"

#include "base/utf16.h"

namespace orvane {

bool ReadDataFile(FilePort& files, const std::wstring& path, std::wstring* text) {
  std::vector<std::uint8_t> bytes;
  if (files.ReadFile(path, &bytes) != kOk) return false;
  *text = DecodeUtf16le(bytes);
  return true;
}

Status WriteDataFile(FilePort& files, const std::wstring& path, const std::wstring& text) {
  return files.WriteFile(path, EncodeUtf16le(text));
}

void EnsureFolder(FilePort& files, const std::wstring& path) {
  // An empty path or one that already exists ends the recursion. Parents are created first, from
  // the outermost missing folder inward.
  if (path.empty() || files.GetAttributes(path) != kInvalidAttributes) return;
  std::size_t slash = path.find_last_of(L'\\');
  if (slash != std::wstring::npos && slash > 0) EnsureFolder(files, path.substr(0, slash));
  files.CreateFolder(path);
}

}  // namespace orvane
