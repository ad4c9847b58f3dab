#pragma once
// Folders that Windows and programs expect to find: the temporary folders, the Windows folder,
// the user's profile and the shell folders (Desktop, Start Menu, Programs, Startup, ...). A
// repair never removes one of them, even when it leaves it empty.
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_port.h"
#include "platform/shell_port.h"

namespace orvane {

class KeptFolders {
 public:
  // Without a shell port only the folders the file port knows are kept.
  KeptFolders(FilePort& files, ShellPort* shell);
  // Ignores case and a trailing backslash.
  bool Contains(std::wstring_view folder) const;

 private:
  void Add(std::wstring folder);

  std::vector<std::wstring> folders_;
};

}  // namespace orvane
