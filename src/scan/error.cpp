#include "scan/error.h"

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

CError::~CError() {
  std::size_t slash = FilePath.find_last_of(L'\\');
  if (slash == std::wstring::npos || slash == 0) return;
  if (FilePort* files = CurrentPorts().files) files->RemoveFolder(FilePath.substr(0, slash));
}

}  // namespace orvane
