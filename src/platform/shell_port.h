#pragma once
// Shell services: special folders, shortcuts and the recycle bin (shell32).
#include <cstdint>
#include <functional>
#include <string>

namespace orvane {

// CSIDL numbers of the special folders the program asks for.
constexpr int kCsidlAppData = 0x001A;
constexpr int kCsidlLocalAppData = 0x001C;
constexpr int kCsidlCommonAppData = 0x0023;
constexpr int kCsidlInternetCache = 0x0020;
constexpr int kCsidlCookies = 0x0021;
constexpr int kCsidlHistory = 0x0022;
constexpr int kCsidlWindows = 0x0024;
// The user's and all users' shell folders, which a repair never removes even when empty.
constexpr int kCsidlDesktop = 0x0000;
constexpr int kCsidlPrograms = 0x0002;
constexpr int kCsidlPersonal = 0x0005;
constexpr int kCsidlFavorites = 0x0006;
constexpr int kCsidlStartup = 0x0007;
constexpr int kCsidlRecent = 0x0008;
constexpr int kCsidlSendTo = 0x0009;
constexpr int kCsidlStartMenu = 0x000B;
constexpr int kCsidlTemplates = 0x0015;
constexpr int kCsidlCommonStartMenu = 0x0016;
constexpr int kCsidlCommonPrograms = 0x0017;
constexpr int kCsidlCommonStartup = 0x0018;
constexpr int kCsidlCommonDesktop = 0x0019;
constexpr int kCsidlProfile = 0x0028;
// Where programs are installed (both views) and their shared files.
constexpr int kCsidlProgramFiles = 0x0026;
constexpr int kCsidlProgramFilesX86 = 0x002A;
constexpr int kCsidlProgramFilesCommon = 0x002B;
constexpr int kCsidlProgramFilesCommonX86 = 0x002C;

struct RecycledItem {
  std::wstring name;             // display name (column 0)
  std::wstring original_folder;  // where it was deleted from (column 1)
};

class ShellPort {
 public:
  virtual ~ShellPort() = default;
  // The folder's path; "" when the platform has none.
  virtual std::wstring SpecialFolder(int csidl) = 0;
  // Loads a shortcut file and resolves it without any user interface. False when it cannot be
  // loaded or resolved; target is the path it names ("" for a target outside the file system).
  virtual bool ResolveShortcut(const std::wstring& link_path, std::wstring* target) = 0;
  // Number of items in the recycle bins of all drives.
  virtual bool QueryRecycleBin(std::uint64_t* items, std::uint64_t* bytes) = 0;
  virtual void ListRecycleBin(const std::function<void(const RecycledItem&)>& visit) = 0;
  // Empties the recycle bins of all drives without confirmation, progress window or sound.
  virtual bool EmptyRecycleBin() = 0;
  // Opens a file or folder as a double click would (the verb "open", no parameters, shown
  // normally): a page in the default browser, a folder in a file window. Returns at once;
  // false when the shell could not start anything for it.
  virtual bool OpenWithShell(const std::wstring& path) = 0;
};

}  // namespace orvane
