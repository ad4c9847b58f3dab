#pragma once
// Where a solution script may delete files and folders. A path is judged by the place it
// leads to, never by its text: it is read as Windows reads it (see local_path.h), then the
// nearest part of it that is there is resolved by the file system (long names, links
// followed) and the rest appended. Refused are:
//   - drive roots, and files directly in a drive's root (Windows starts from them);
//   - the Windows folder, the Program Files folders, the shared program data folder, the
//     program's own folder, the public profile: each, every folder holding one, and
//     everything inside;
//   - the folder of user profiles and everything inside it but the signed-in user's own
//     profile; that profile, the user's shell folders and temporary folder themselves (not
//     what they hold), and every folder holding one of them;
//   - whatever cannot be resolved, and network, device and relative paths.
// The folders come from the shell (which asks the system) and from the environment; both
// are taken, so a changed environment variable can add a protected folder but not take one
// away. The signed-in user's profile comes from the shell when it knows it.
#include <string>
#include <vector>

#include "platform/file_port.h"
#include "platform/shell_port.h"

namespace orvane {

enum class PlaceKind { kFile, kFolder };

struct PlaceCheck {
  std::wstring place;    // the resolved local path to act on; "" when refused
  std::wstring refusal;  // why nothing there may be changed; "" when it may
  bool ok() const { return refusal.empty(); }
};

class ProtectedFolders {
 public:
  // Reads the protected folders from the ports once.
  ProtectedFolders(FilePort& files, ShellPort& shell);

  PlaceCheck Check(const std::wstring& path, PlaceKind kind);

 private:
  enum class Guard { kInside, kItself };
  struct Guarded {
    std::vector<std::wstring> parts;
    const wchar_t* what;
    Guard guard;
  };
  void Add(const std::wstring& path, const wchar_t* what, Guard guard);
  // The place a path leads to; parts empty (and `refusal` set) when it cannot be told.
  std::vector<std::wstring> Resolve(const std::wstring& path, std::wstring* refusal);

  FilePort& files_;
  std::wstring computer_;
  std::vector<Guarded> guarded_;
  std::vector<std::wstring> own_profile_, profiles_root_;
};

}  // namespace orvane
