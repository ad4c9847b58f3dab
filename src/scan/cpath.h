#pragma once
// A path split into drive, folder, title and extension, giving the normalised full path of a
// file that a search found.
#include <string>

namespace orvane {

class CPath {
 public:
  explicit CPath(const std::wstring& text);

  const std::wstring& Given() const { return given_; }
  const std::wstring& Drive() const { return drive_; }          // "C:"
  const std::wstring& Folder() const { return folder_; }        // "\dir\sub\", slashes turned
  const std::wstring& Title() const { return title_; }          // name without extension
  const std::wstring& Extension() const { return extension_; }  // without any "."
  bool IsRelative() const { return relative_; }
  // Drive + folder + title (+ "." + extension when there is one). Empty for a text of 260
  // characters or more, which no file search gives.
  std::wstring FullPath() const;

 private:
  std::wstring given_, drive_, folder_, title_, extension_;
  bool relative_ = false;
};

}  // namespace orvane
