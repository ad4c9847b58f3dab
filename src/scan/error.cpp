#include "scan/error.h"

#include "core/text.h"
#include "platform/ports.h"

namespace orvane {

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

// The temporary folders themselves are kept even when a repair emptied them: programs expect
// them to exist.
bool IsKeptFolder(FilePort& files, const std::wstring& folder) {
  std::wstring temp = files.TempPath();
  if (!temp.empty() && temp.back() == L'\\') temp.pop_back();
  return EqualsNoCase(folder, temp) || EqualsNoCase(folder, files.ExpandEnvironment(L"%WinDir%\\Temp"));
}
}  // namespace

CError::~CError() {
  if (!IsFullPath(FilePath)) return;
  std::size_t slash = FilePath.find_last_of(L'\\');
  if (slash == std::wstring::npos || slash == 0) return;
  FilePort* files = CurrentPorts().files;
  if (files == nullptr) return;
  std::wstring folder = FilePath.substr(0, slash);
  if (!IsKeptFolder(*files, folder)) files->RemoveFolder(folder);
}

}  // namespace orvane
