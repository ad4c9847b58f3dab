#pragma once
// Opening a file or folder without being led elsewhere by a link. The program runs elevated
// in folders other programs can change, so every change goes through a handle opened here:
// the link at the end of the path is not followed, and the handle is checked to be the very
// object the path names, which catches a folder on the way that was swapped for a link (Wine
// follows links even when asked not to; only the final path shows it there).
#include <windows.h>

#include <string>

#include "platform/win32/scoped_win.h"
#include "platform/win_errors.h"

namespace orvane {

// The absolute form of a path as the file system compares it: "." and ".." resolved, no
// "\\?\" prefix, no trailing backslash but on a drive root.
std::wstring FullPathOf(const std::wstring& path);

// Where an open handle lies, as the file system names it, in the form of FullPathOf; "" when
// the system cannot say.
std::wstring FinalPathOf(HANDLE handle);

// True when the handle is the object `full_path` (a FullPathOf) names: same final path,
// compared without case, short names expanded.
bool IsObjectAt(HANDLE handle, const std::wstring& full_path);

struct OpenedFile {
  ScopedFileHandle handle;
  DWORD attributes = 0;
  bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

// How many names (hard links) the open file has; 0 when the system cannot say.
DWORD LinkCountOf(HANDLE handle);

// Opens or creates `path` (disposition OPEN_EXISTING or CREATE_NEW) with the reparse point
// not followed, then refuses it with kLinkRefused when the object is a link or lies elsewhere
// than the path says. A file this call created and then refused is deleted again, so the
// access asked for a CREATE_NEW includes DELETE.
Status OpenUnfollowed(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, OpenedFile* out);

// Deletes what the handle holds (it must have DELETE access): the name goes when the handle
// closes. A folder must be empty (kDirectoryNotEmpty).
Status DeleteThroughHandle(HANDLE handle, bool folder);

// Gives the handle's file a new full path on the same volume.
Status RenameThroughHandle(HANDLE handle, const std::wstring& to, bool replace);

}  // namespace orvane
