#pragma once
// A file path split into drive, folder, name and extension, with the normalised full path.
#include <string>

namespace orvane {

struct FilePathParts {
  std::wstring drive;      // "C:"
  std::wstring folder;     // "\dir\sub\" with forward slashes turned
  std::wstring name;       // file name with extension
  std::wstring title;      // file name without extension
  std::wstring extension;  // without any dot; empty when nothing precedes the last dot
  std::wstring FullPath() const;
};

// Splits a path as the platform's path splitter does, after removing one pair of enclosing
// quotes. The full path keeps the file name whole, also for names such as ".log" (all
// extension) or "x." that the splitter's parts alone would not give back.
FilePathParts SplitFilePath(const std::wstring& path);

}  // namespace orvane
