#include "cleaners/folder_walk.h"

namespace orvane {

std::size_t WalkFolder(FilePort& files, const std::wstring& folder, const std::vector<std::wstring>& masks,
                       const WalkOptions& options, std::vector<std::wstring>* items) {
  std::size_t failed = 0;
  for (const std::wstring& mask : masks) {
    // Names are gathered before anything is deleted, so deletion never disturbs the listing.
    std::vector<std::wstring> found;
    files.Find(folder + mask, [&](const FindEntry& entry) {
      if ((entry.attributes & kWalkSkippedAttributes) == 0) found.push_back(folder + entry.name);
      return true;
    });
    for (const std::wstring& path : found) {
      if (!options.DeleteFiles) items->push_back(path);
      else if (files.RemoveFile(path) != kOk) ++failed;
    }
  }
  if (!options.Recurse) return failed;

  std::vector<std::wstring> subfolders;
  files.Find(folder + L"*.*", [&](const FindEntry& entry) {
    if (entry.IsFolder() && entry.name != L"." && entry.name != L"..") subfolders.push_back(entry.name);
    return true;
  });
  for (const std::wstring& name : subfolders) {
    failed += WalkFolder(files, folder + name + L"\\", masks, options, items);
    // Succeeds only once the subfolder is empty; one still holding files simply stays.
    if (options.DeleteFiles) files.RemoveFolder(folder + name);
  }
  return failed;
}

}  // namespace orvane
