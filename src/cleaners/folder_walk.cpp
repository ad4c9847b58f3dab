#include "cleaners/folder_walk.h"

namespace orvane {
namespace {

bool MatchesEverything(const std::wstring& mask) { return mask == L"*.*" || mask == L"*"; }

bool IsSubfolder(const FindEntry& entry) {
  return entry.IsFolder() && (entry.attributes & kAttrReparsePoint) == 0 && entry.name != L"." && entry.name != L"..";
}

bool Stopped(const WalkOptions& options) { return options.Stop && options.Stop->load(std::memory_order_relaxed); }

}  // namespace

std::size_t WalkFolder(FilePort& files, const std::wstring& folder, const std::vector<std::wstring>& masks,
                       const WalkOptions& options, std::vector<std::wstring>* items) {
  std::size_t failed = 0;
  std::vector<std::wstring> subfolders;
  // A walk for every name needs one listing of each folder, not a second one for its
  // subfolders: a cache folder holds thousands of entries, and every listed entry costs the
  // platform a look at the file.
  const bool one_listing = options.Recurse && masks.size() == 1 && MatchesEverything(masks[0]);
  for (const std::wstring& mask : masks) {
    // Names are gathered before anything is deleted, so deletion never disturbs the listing.
    std::vector<std::wstring> found;
    files.Find(folder + mask, [&](const FindEntry& entry) {
      if ((entry.attributes & kWalkSkippedAttributes) == 0) found.push_back(folder + entry.name);
      else if (one_listing && IsSubfolder(entry)) subfolders.push_back(entry.name);
      return true;
    });
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (Stopped(options)) return failed + (found.size() - i);
      if (!options.DeleteFiles) items->push_back(found[i]);
      else if (files.RemoveFile(found[i]) != kOk) ++failed;
    }
  }
  if (!options.Recurse) return failed;

  if (!one_listing) {
    files.Find(folder + L"*.*", [&](const FindEntry& entry) {
      if (IsSubfolder(entry)) subfolders.push_back(entry.name);
      return true;
    });
  }
  for (const std::wstring& name : subfolders) {
    if (Stopped(options)) return failed + 1;  // how much is left is not known without a look
    failed += WalkFolder(files, folder + name + L"\\", masks, options, items);
    // Succeeds only once the subfolder is empty; one still holding files simply stays.
    if (options.DeleteFiles) files.RemoveFolder(folder + name);
  }
  return failed;
}

}  // namespace orvane
