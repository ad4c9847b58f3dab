#include "core/file_finder.h"

#include "core/file_services.h"
#include "base/text.h"

namespace orvane {

std::size_t CFileFinder::FindFiles(const std::wstring& folder, const std::wstring& mask, bool recurse) {
  SearchFolder(folder, mask, recurse);
  return found_.size();
}

void CFileFinder::SearchFolder(const std::wstring& folder, const std::wstring& mask, bool recurse) {
  // Clearing here means a stop requested just before a subfolder is entered is lost;
  // the scan's own running flag covers that case.
  stop_.store(0);
  const std::wstring base = AddTrailingBackslash(folder);

  if (recurse) {
    std::vector<std::wstring> subfolders;
    files_->Find(base + L"*.*", [&](const FindEntry& e) {
      if (StopRequested()) return false;
      // A link is never entered: it may lead anywhere on the machine.
      if (e.IsFolder() && (e.attributes & kAttrReparsePoint) == 0 && e.name != L"." && e.name != L"..")
        subfolders.push_back(base + e.name);
      return true;
    });
    for (const auto& sub : subfolders) {
      if (StopRequested()) return;
      if (ToUpper(sub) != exclusion_) SearchFolder(sub, mask, recurse);
    }
    if (StopRequested()) return;
  }

  current_folder_ = base;
  Notify(kFinderListingFolder);

  files_->Find(base + mask, [&](const FindEntry& e) {
    if (StopRequested()) return false;
    if (e.name == L"." || e.name == L".." || (e.attributes & kAttrReparsePoint)) return true;
    found_.push_back(e.IsFolder() ? base + e.name + L"\\" : base + e.name);
    Notify(kFinderFileFound);
    return true;
  });
}

}  // namespace orvane
