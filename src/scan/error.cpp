#include "scan/error.h"

#include <algorithm>
#include <atomic>

#include "base/text.h"
#include "core/kept_folders.h"

namespace orvane {
namespace {
std::atomic<FilePort*> g_discard_files{nullptr};
std::atomic<ShellPort*> g_discard_shell{nullptr};
}  // namespace

void SetDiscardPorts(FilePort* files, ShellPort* shell) {
  g_discard_files.store(files);
  g_discard_shell.store(shell);
}

CError::CError(CError&& other) noexcept
    : ErrorType(other.ErrorType),
      Section(other.Section),
      FilePath(std::move(other.FilePath)),
      Reason(std::move(other.Reason)),
      ErrorTitle(std::move(other.ErrorTitle)),
      KeepEntry(other.KeepEntry),
      Item(std::move(other.Item)) {
  other.FilePath.clear();
}

CError& CError::operator=(CError&& other) noexcept {
  if (this != &other) {
    ErrorType = other.ErrorType;
    Section = other.Section;
    FilePath = std::move(other.FilePath);
    other.FilePath.clear();
    Reason = std::move(other.Reason);
    ErrorTitle = std::move(other.ErrorTitle);
    KeepEntry = other.KeepEntry;
    Item = std::move(other.Item);
  }
  return *this;
}

namespace {
// Only a full path names a folder for sure: "C:\..." or "\\server\...". Registry problems
// carry key paths in FilePath, which must never be taken relative to the working folder.
bool IsFullPath(const std::wstring& path) {
  if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return true;
  return path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
}

// The folder a discarded record may remove: empty when it names none.
std::wstring_view DiscardedFolder(const std::wstring& path) {
  if (!IsFullPath(path)) return {};
  std::size_t slash = path.find_last_of(L'\\');
  if (slash == std::wstring::npos || slash == 0) return {};
  return std::wstring_view(path).substr(0, slash);
}

}  // namespace

CError::~CError() {
  std::wstring_view folder = DiscardedFolder(FilePath);
  if (folder.empty()) return;
  FilePort* files = g_discard_files.load();
  if (files == nullptr) return;
  if (!KeptFolders(*files, g_discard_shell.load()).Contains(folder)) files->RemoveFolder(std::wstring(folder));
}

void DiscardedRecords::Add(const std::wstring& file_path) {
  std::wstring_view folder = DiscardedFolder(file_path);
  if (folder.empty() || folder == last_) return;
  last_.assign(folder);
  folders_.insert(last_);
}

void DiscardedRecords::Remove() {
  FilePort* files = g_discard_files.load();
  if (files == nullptr || folders_.empty()) return;
  const KeptFolders kept(*files, g_discard_shell.load());
  std::vector<const std::wstring*> deepest_first;
  for (const std::wstring& folder : folders_) deepest_first.push_back(&folder);
  // A folder's path is longer than its parent's: longer paths first removes children first.
  std::sort(deepest_first.begin(), deepest_first.end(), [](const std::wstring* a, const std::wstring* b) {
    return a->size() != b->size() ? a->size() > b->size() : *a < *b;
  });
  for (const std::wstring* folder : deepest_first)
    if (!kept.Contains(*folder)) files->RemoveFolder(*folder);
  folders_.clear();
  last_.clear();
}

}  // namespace orvane
