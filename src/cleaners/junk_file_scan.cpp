#include "cleaners/junk_file_scan.h"

#include "base/file_path_parts.h"
#include "core/file_services.h"
#include "base/text.h"
#include "platform/ports.h"
#include "scan/error.h"

namespace orvane {
namespace {

constexpr std::int32_t kShortcutSection = 11;
constexpr std::int32_t kLogFileSection = 14;

void Search(CScanContext& context, std::int32_t section, const std::wstring& folder, const wchar_t* mask) {
  context.Finder.SetSectionTag(section);
  context.Finder.SetCallback(OnJunkFileEvent, &context);
  context.Finder.FindFiles(folder, mask, true);
  context.Finder.SetCallback(nullptr, nullptr);
}

void CheckFoundFile(CScanContext& context, std::int32_t section, const std::wstring& found) {
  // Folders come back with a trailing backslash; a folder named "x.lnk" is no shortcut.
  if (found.empty() || found.back() == L'\\') return;
  const FilePathParts parts = SplitFilePath(found);
  const std::wstring path = parts.FullPath();
  const auto file = static_cast<std::int32_t>(ErrorType::File);
  if (section == kShortcutSection) {
    if (!ShortcutIsGood(path))
      context.AddError(L"The target file for this shortcut file does not exist.", L"Missing Shortcut.",
                       CRegistryItem{}, path, file);
    return;
  }
  const std::wstring extension = ToUpper(parts.extension);
  if ((extension == L"TMP" || extension == L"LOG") && context.Running.load() == 1)
    context.AddError(L"The target file junk clean found.", L"Temp Clean", CRegistryItem{}, path, file);
}

}  // namespace

bool ShortcutIsGood(const std::wstring& link_path) {
  ShellPort* shell = CurrentPorts().shell;
  FilePort* files = CurrentPorts().files;
  std::wstring target;
  if (shell == nullptr || files == nullptr || !shell->ResolveShortcut(link_path, &target)) return false;
  if (target.empty()) return true;
  return files->GetAttributes(ExpandPath(*files, target)) != kInvalidAttributes;
}

void ScanShortcuts(CScanContext& context, const std::wstring& folder) {
  FilePort& files = *CurrentPorts().files;
  const std::wstring root = folder == L"%USERPROFILE%" ? ExpandPath(files, folder) : folder;
  Search(context, kShortcutSection, root, L"*.lnk");
}

void ScanLogFiles(CScanContext& context, const std::wstring& folder) {
  FilePort& files = *CurrentPorts().files;
  const bool expand = folder == L"%USERPROFILE%" || folder == L"%WinDir%";
  Search(context, kLogFileSection, expand ? ExpandPath(files, folder) : folder, L"*.*");
}

void OnJunkFileEvent(CFileFinder& finder, int code, void* user_data) {
  auto& context = *static_cast<CScanContext*>(user_data);
  // A stop request that arrived while the finder stepped into a subfolder is raised again here.
  if (!context.IsRunning()) {
    finder.RequestStop();
    return;
  }
  if (code == kFinderListingFolder) {
    context.ReportProgress(finder.CurrentFolder());
  } else if (code == kFinderFileFound && !finder.Found().empty()) {
    CheckFoundFile(context, finder.SectionTag(), finder.Found().back());
  }
}

}  // namespace orvane
