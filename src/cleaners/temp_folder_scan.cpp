#include "cleaners/temp_folder_scan.h"

#include <algorithm>

#include "cleaners/junk_item.h"
#include "core/file_services.h"
#include "base/text.h"
#include "platform/ports.h"
#include "platform/shell_port.h"

namespace orvane {
namespace {

// One walk of a temporary folder: what stays the same for every entry.
struct TempWalk {
  CScanContext& context;
  FilePort& files;
  const std::wstring& pattern;
  const std::wstring& title;
  JunkItemTexts texts;  // the buffers of every item's texts
  std::wstring path;    // the buffer of every file's path
};

void Walk(TempWalk& walk, const std::wstring& folder) {
  FilePort& files = walk.files;
  files.Find(folder + walk.pattern, [&](const FindEntry& entry) {
    // "." and ".." name this folder and its parent, which are not ours to change.
    if (entry.name == L"." || entry.name == L"..") return true;
    // A link is neither entered nor listed: it may lead anywhere on the machine, and no
    // platform removes one safely by the same call (Wine removes what it points to).
    if (entry.attributes & kAttrReparsePoint) return true;
    // A subfolder's path outlives this entry (its walk uses it); a file's is built in place.
    std::wstring subfolder;
    std::wstring& path = entry.IsFolder() ? subfolder : walk.path;
    path.assign(folder).append(entry.name);
    if (entry.IsFolder()) {
      path += L'\\';
      Walk(walk, path);
    }
    AddJunkItem(walk.context, walk.title, path, walk.title, walk.texts);
    return true;
  });
}

// A temporary folder that is really a drive or share root, the Windows folder or the user's
// profile (where the platform falls back to when no temporary folder is set) holds the
// user's own files: listing them as junk would have a repair delete them.
bool IsSafeTempFolder(FilePort& files, const std::wstring& folder) {
  const std::wstring path = AddTrailingBackslash(folder);
  if (path.size() <= 3) return false;  // "", a drive root
  const bool share_root = StartsWith(path, L"\\\\") && std::count(path.begin(), path.end(), L'\\') <= 4;
  if (share_root) return false;
  for (const wchar_t* variable : {L"%WinDir%", L"%USERPROFILE%"}) {
    const std::wstring expanded = ExpandPath(files, variable);
    if (expanded != variable && EqualsNoCase(AddTrailingBackslash(expanded), path)) return false;
  }
  return true;
}

}  // namespace

void WalkTempFolder(CScanContext& context, FilePort& files, const std::wstring& folder,
                    const std::wstring& pattern, const std::wstring& title) {
  if (folder.empty()) return;
  TempWalk walk{context, files, pattern, title, {}};
  Walk(walk, AddTrailingBackslash(folder));
}

std::vector<std::wstring> TempFoldersToScan(const Ports& ports, bool windows_temp) {
  FilePort& files = *ports.files;
  std::vector<std::wstring> folders;
  if (windows_temp) {
    const std::wstring windows = ExpandPath(files, L"%WinDir%");
    if (windows != L"%WinDir%" && !windows.empty()) folders.push_back(AddTrailingBackslash(windows) + L"Temp\\");
    return folders;
  }
  ShellPort* shell = ports.shell;
  for (const std::wstring& folder : {files.TempPath(), shell ? shell->SpecialFolder(kCsidlInternetCache) : L""})
    if (IsSafeTempFolder(files, folder)) folders.push_back(AddTrailingBackslash(folder));
  return folders;
}

void ScanTempFolders(CScanContext& context, const Ports& ports, bool windows_temp) {
  const wchar_t* title = windows_temp ? kWindowsTempTitle : kTempTitle;
  for (const std::wstring& folder : TempFoldersToScan(ports, windows_temp))
    WalkTempFolder(context, *ports.files, folder, L"*.*", title);
}

}  // namespace orvane
