#pragma once
// The parts of a path that a file search found: the normalised full path and the extension.
#include <string>

namespace orvane {

struct FoundPath {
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
FoundPath SplitFoundPath(const std::wstring& path);

}  // namespace orvane
