#pragma once
// Files and folders as the engine sees them: the kernel32 operations it uses.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win_errors.h"

namespace orvane {

constexpr std::uint32_t kAttrReadOnly = 0x01;
constexpr std::uint32_t kAttrHidden = 0x02;
constexpr std::uint32_t kAttrSystem = 0x04;
constexpr std::uint32_t kAttrDirectory = 0x10;
constexpr std::uint32_t kAttrArchive = 0x20;
constexpr std::uint32_t kAttrNormal = 0x80;
constexpr std::uint32_t kAttrReparsePoint = 0x400;  // a junction or symbolic link
constexpr std::uint32_t kInvalidAttributes = 0xFFFFFFFFu;

// What a path itself names, the last link on it not followed.
struct FileFacts {
  std::uint32_t attributes = 0;  // kAttrReparsePoint for a link
  std::uint32_t hard_links = 0;  // names the file has; more than one: it is shared
};

// Who may use a folder the program makes for itself.
enum class FolderAccess {
  kAdministratorsOnly,  // Administrators and SYSTEM, no one else may even read it
  kUsersMayRead,        // Administrators and SYSTEM full control, Users read
};

struct FindEntry {
  std::wstring name;  // name only, as the platform reports it
  std::uint32_t attributes = 0;
  std::uint64_t size = 0;
  bool IsFolder() const { return (attributes & kAttrDirectory) != 0; }
};

// A path holding a character that no file name may hold (<>"|?* or a control character)
// gives kInvalidName (or kInvalidAttributes) from every call, as Windows answers.
//
// The program runs elevated in places other programs can change, so every change (remove,
// create, write, append, copy, move, attributes) never follows a link: when the path, or a
// folder on its way, is a link, or the object opened is not what the path names (a folder
// swapped for a link between a check and the act), the call fails with kLinkRefused and
// nothing changes. Writes and copies never write through an existing name: they make a new
// file and put it in place of the old one. Reads, listings and attribute queries follow
// links as the platform does; listings report a link with kAttrReparsePoint where the
// platform shows it.
class FilePort {
 public:
  virtual ~FilePort() = default;

  // Lists the entries matching a pattern ("C:\dir\*.*", "C:\dir\a?.log", or a plain path)
  // in the platform's order, "." and ".." included where the platform gives them. The
  // visitor returns false to stop. Returns false when nothing matched.
  virtual bool Find(const std::wstring& pattern,
                    const std::function<bool(const FindEntry&)>& visit) = 0;
  virtual std::wstring ExpandEnvironment(const std::wstring& text) = 0;
  virtual std::wstring ModuleFileName() = 0;
  virtual std::uint32_t GetAttributes(const std::wstring& path) = 0;
  // Refuses (kTooManyLinks) a file with other names (hard links): they would change too.
  virtual Status SetAttributes(const std::wstring& path, std::uint32_t attributes) = 0;
  virtual Status RemoveFolder(const std::wstring& path) = 0;  // only an empty folder
  virtual Status CreateFolder(const std::wstring& path) = 0;  // one level
  virtual Status RemoveFile(const std::wstring& path) = 0;
  virtual Status CopyFileTo(const std::wstring& from, const std::wstring& to, bool fail_if_exists) = 0;
  virtual Status ReadFile(const std::wstring& path, std::vector<std::uint8_t>* bytes) = 0;
  virtual Status WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) = 0;
  // The user's temporary folder with a trailing backslash, as the platform chooses it: the
  // first of %TMP%, %TEMP%, %USERPROFILE% that is set, else the Windows folder.
  virtual std::wstring TempPath() {
    for (const wchar_t* variable : {L"%TMP%", L"%TEMP%", L"%USERPROFILE%", L"%WinDir%"}) {
      std::wstring path = ExpandEnvironment(variable);
      if (!path.empty() && path != variable) return path.back() == L'\\' ? path : path + L'\\';
    }
    return L"";
  }

  // Writes at the end of a file, creating it when it is missing. On a full disk part of the
  // bytes may have been written when the call fails.
  virtual Status AppendFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> all;
    Status read = ReadFile(path, &all);
    if (read != kOk && read != kFileNotFound) return read;
    all.insert(all.end(), bytes.begin(), bytes.end());
    return WriteFile(path, all);
  }
  // Makes a file under a name that is not taken yet (kFileExists or kAlreadyExists when it
  // is; nothing there is opened or replaced), writes the bytes and flushes them to the disk,
  // all through one handle that no one else may open meanwhile. A failure leaves no file.
  virtual Status WriteNewFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    FileFacts facts;
    if (Inspect(path, &facts) == kOk) return kFileExists;
    Status status = WriteFile(path, bytes);
    if (status == kOk) status = FlushFile(path);
    if (status != kOk) RemoveFile(path);
    return status;
  }
  // Returns once everything written to the file so far is on the disk. Adapters whose
  // writes reach the disk at once need not override it.
  virtual Status FlushFile(const std::wstring& path) { return kOk; }
  // Renames a file on the same volume; never replaces a file that is there
  // (kAlreadyExists/kFileExists). kNotSameDevice across volumes, and from adapters that cannot
  // rename: callers then copy, flush the copy and delete.
  virtual Status MoveFileTo(const std::wstring& from, const std::wstring& to) { return kNotSameDevice; }
  // Creation time in seconds since 1970-01-01 UTC; false when it cannot be queried.
  virtual bool CreationTime(const std::wstring& path, std::int64_t* seconds) { return false; }

  // Where the path leads: the long form of every name and every link followed, as the file
  // system names the object (no "\\?\" prefix); "" when nothing is there.
  virtual std::wstring ResolvePath(const std::wstring& path) = 0;
  // What the path itself names (a link at its end is not followed).
  virtual Status Inspect(const std::wstring& path, FileFacts* facts) = 0;
  // Makes a folder of the program's own (one level) whose access list is set explicitly, not
  // inherited. kAlreadyExists when the name is taken: the caller then checks the folder with
  // OwnedByAdministrators.
  virtual Status CreateOwnFolder(const std::wstring& path, FolderAccess access) = 0;
  // True when the folder is no link and is owned by Administrators or SYSTEM: no unelevated
  // program made it, and none can change who may write in it.
  virtual bool OwnedByAdministrators(const std::wstring& path) = 0;
};

}  // namespace orvane
