/*
 * Runs the shortcut and log-file searches through the scan context's file finder. Search tags the
 * finder with the section, hooks OnJunkFileEvent with a JunkSearch as its data, and runs the
 * search. The callback reports progress for each folder it lists and hands each path it finds to
 * CheckFoundFile. CheckFoundFile adds an error for a broken shortcut or, in the log section, for a
 * TMP or LOG file.
 */
#include "cleaners/junk_file_scan.h"

#include "base/file_path_parts.h"
#include "core/file_services.h"
#include "base/text.h"
#include "scan/error.h"

namespace orvane {
namespace {

constexpr std::int32_t kShortcutSection = static_cast<std::int32_t>(Section::ProgramShortcuts);
constexpr std::int32_t kLogFileSection = static_cast<std::int32_t>(Section::WindowsLogFiles);

void Search(JunkSearch& search, std::int32_t section, const std::wstring& folder, const wchar_t* mask) {
  CFileFinder& finder = search.context.Finder;
  finder.SetSectionTag(section);
  finder.SetCallback(OnJunkFileEvent, &search);
  finder.FindFiles(folder, mask, true);
  // The callback is unhooked afterwards because its data is the JunkSearch on the caller's stack,
  // which ends when the call returns.
  finder.SetCallback(nullptr, nullptr);
}

void CheckFoundFile(JunkSearch& search, std::int32_t section, const std::wstring& found) {
  CScanContext& context = search.context;
  // Folders come back with a trailing backslash; a folder named "x.lnk" is no shortcut.
  if (found.empty() || found.back() == L'\\') return;
  const FilePathParts parts = SplitFilePath(found);
  const std::wstring path = parts.FullPath();
  const auto file = static_cast<std::int32_t>(ErrorType::File);
  if (section == kShortcutSection) {
    if (!ShortcutIsGood(search.ports, path))
      context.AddError(L"The target file for this shortcut file does not exist.", L"Missing Shortcut.",
                       CRegistryItem{}, path, file);
    return;
  }
  // The extension is compared in upper case, so "a.Log" matches, while "a.log.bak" has the
  // extension BAK and does not.
  const std::wstring extension = ToUpper(parts.extension);
  if ((extension == L"TMP" || extension == L"LOG") && context.Running.load() == 1)
    context.AddError(L"The target file junk clean found.", L"Temp Clean", CRegistryItem{}, path, file);
}

}  // namespace

bool ShortcutIsGood(const Ports& ports, const std::wstring& link_path) {
  ShellPort* shell = ports.shell;
  FilePort* files = ports.files;
  std::wstring target;
  // Missing ports or a shortcut that does not resolve count as broken. An empty target means there
  // is no file-system target, which counts as good.
  if (shell == nullptr || files == nullptr || !shell->ResolveShortcut(link_path, &target)) return false;
  if (target.empty()) return true;
  return files->GetAttributes(ExpandPath(*files, target)) != kInvalidAttributes;
}

std::wstring ShortcutSearchFolder(FilePort& files, const std::wstring& folder) {
  // Only the exact text "%USERPROFILE%" is expanded; "%USERPROFILE%\Desktop" would be searched as
  // written.
  return folder == L"%USERPROFILE%" ? ExpandPath(files, folder) : folder;
}

void ScanShortcuts(CScanContext& context, const Ports& ports, const std::wstring& folder) {
  JunkSearch search{context, ports};
  Search(search, kShortcutSection, ShortcutSearchFolder(*ports.files, folder), L"*.lnk");
}

void ScanLogFiles(CScanContext& context, const Ports& ports, const std::wstring& folder) {
  const bool expand = folder == L"%USERPROFILE%" || folder == L"%WinDir%";
  JunkSearch search{context, ports};
  Search(search, kLogFileSection, expand ? ExpandPath(*ports.files, folder) : folder, L"*.*");
}

void OnJunkFileEvent(CFileFinder& finder, int code, void* user_data) {
  auto& search = *static_cast<JunkSearch*>(user_data);
  CScanContext& context = search.context;
  // A stop request that arrived while the finder stepped into a subfolder is raised again here.
  if (!context.IsRunning()) {
    finder.RequestStop();
    return;
  }
  if (code == kFinderListingFolder) {
    context.ReportProgress(finder.CurrentFolder());
  } else if (code == kFinderFileFound && !finder.Found().empty()) {
    // The path just found is the last one in the finder's list.
    CheckFoundFile(search, finder.SectionTag(), finder.Found().back());
  }
}

}  // namespace orvane
