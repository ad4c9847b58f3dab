#pragma once
// Where each section's scan looked for the files it lists, and how far a repair may take along
// the folders that its deletions there left empty. Only these places were walked for junk; a
// registry problem's file, by contrast, may name any folder on the machine, so no folder is
// ever removed for it.
#include <string>
#include <vector>

#include "platform/ports.h"

namespace orvane {

enum class EmptiedFolderRule {
  None,       // no folder goes
  UpToRoot,   // the file's folder, then each one above it, while strictly below a root
  OwnFolder,  // the file's own folder only, when strictly below a root
};

struct ScanRoots {
  EmptiedFolderRule rule = EmptiedFolderRule::None;
  std::vector<std::wstring> roots;  // without a trailing backslash
};

// From the section's scan plan: the temporary folders (13, 15), the browsers' disk caches
// (19) and, for shortcuts (11), the folder their search starts from. Every other section
// (registry, log files, the recycle bin, browser addresses and rows) has rule None.
ScanRoots ScanRootsOfSection(const Ports& ports, int section);

}  // namespace orvane
