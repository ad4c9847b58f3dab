#include "cleaners/folder_walk.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace orvane {
namespace {

bool MatchesEverything(const std::wstring& mask) { return mask == L"*.*" || mask == L"*"; }

bool IsSubfolder(const FindEntry& entry) {
  return entry.IsFolder() && (entry.attributes & kAttrReparsePoint) == 0 && entry.name != L"." && entry.name != L"..";
}

bool Stopped(const WalkOptions& options) { return options.Stop && options.Stop->load(std::memory_order_relaxed); }

// Deletes the files found, with options.DeleteThreads at work side by side, each taking the
// next file not yet taken; the files deleted go to `removed` (when given) in the order found.
// Returns how many stayed, those a stop kept the walk from reaching included.
std::size_t DeleteFound(FilePort& files, const std::vector<std::wstring>& found, const WalkOptions& options,
                        std::vector<std::wstring>* removed) {
  std::atomic<std::size_t> next{0};
  std::vector<char> gone(found.size(), 0);  // one element per file: no two threads write the same
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < found.size();) {
      if (Stopped(options)) return;
      // A delete that throws (no memory for a path) leaves its file, as a failed one does; it
      // must not end the program from a helper thread, nor leave a helper unjoined.
      try {
        gone[i] = files.RemoveFile(found[i]) == kOk;
      } catch (...) {
      }
    }
  };
  const std::size_t threads = std::min<std::size_t>(std::max(options.DeleteThreads, 1), found.size());
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no thread to be had: the ones there do the rest
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  std::size_t stayed = 0;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (!gone[i]) ++stayed;
    else if (removed) removed->push_back(found[i]);
  }
  return stayed;
}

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
    if (options.DeleteFiles) {
      failed += DeleteFound(files, found, options, items);  // what a stop left counts too
      continue;
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (Stopped(options)) return failed + (found.size() - i);
      items->push_back(found[i]);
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
