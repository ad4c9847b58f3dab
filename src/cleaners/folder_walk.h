#pragma once
// The folder walk of the browser cache cleaners: lists or deletes the files of a folder that
// match a set of name patterns, optionally through every subfolder.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_port.h"

namespace orvane {

struct WalkOptions {
  bool Recurse = false;      // also walk every subfolder, depth first
  bool DeleteFiles = false;  // delete what is found instead of listing it
  // Set by someone else: the walk ends before its next file (a repair that was stopped).
  const std::atomic<bool>* Stop = nullptr;
  // How many files of a folder are deleted at once. Under Wine a checked delete mostly waits
  // (on its server and the disk), so a few side by side go faster than one after another.
  int DeleteThreads = 1;
};

// The cache cleaners' DeleteThreads. Under Wine, checked deletes of 20,000 cache files of two
// browsers took 7.0 s one after another, 4.5 s with one thread per browser, 3.6 to 4.4 s with
// three and 3.3 to 3.7 s with four.
constexpr int kCacheDeleteThreads = 4;

// Folders, system files, offline files and links are neither listed nor deleted, and a walk
// never enters a link: it could lead anywhere on the machine.
constexpr std::uint32_t kAttrOffline = 0x1000;
constexpr std::uint32_t kWalkSkippedAttributes = kAttrDirectory | kAttrSystem | kAttrOffline | kAttrReparsePoint;

// `folder` ends with a backslash. In list mode every file found is appended to `items` as a
// full path; in delete mode the files are deleted and emptied subfolders removed (the folder
// itself stays), and the files deleted are appended to `items` when it is given. Returns how
// many files could not be deleted; a walk that was stopped returns at least one, for the files
// it did not reach.
std::size_t WalkFolder(FilePort& files, const std::wstring& folder, const std::vector<std::wstring>& masks,
                       const WalkOptions& options, std::vector<std::wstring>* items);

}  // namespace orvane
