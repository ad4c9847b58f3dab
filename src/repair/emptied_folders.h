#pragma once
// The folders that a repair's own deletions left empty. A repair of junk files notes the
// folder of every file it removed; when the run ends (also when it was stopped) the noted
// folders that are empty now are removed, deepest first, and each removal lets its parent be
// tried in turn, as far as the section's rule allows (cleaners/scan_roots.h): never the
// scanned root itself or anything above it, never a kept folder (core/kept_folders.h), and
// only through the file port, which refuses a path that leads through a link.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "cleaners/scan_roots.h"
#include "platform/ports.h"
#include "scan/error.h"
#include "scan/sections.h"

namespace orvane {

class EmptiedFolders {
 public:
  // Where each section scanned: ScanRootsOfSection unless given.
  using RootsOfSection = std::function<ScanRoots(int section)>;
  explicit EmptiedFolders(const Ports& ports);
  EmptiedFolders(const Ports& ports, RootsOfSection roots_of);

  // After the repair removed what the problem names: a file, or a folder item (its path ends
  // with a backslash). Only file problems of a section with a rule note anything.
  void Removed(const CError& problem);
  // Removes the noted folders that are empty now; none is noted afterwards.
  void RemoveEmpty();

 private:
  struct Noted {
    std::wstring root;  // the scanned root it lies strictly below
    bool walks_up = false;
  };
  // Deeper folders first; the same folder in any case once.
  struct DeeperFirst {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
  };

  const ScanRoots& RootsOf(int section);
  void Note(const std::wstring& folder, const std::wstring& root, bool walks_up);

  const Ports& ports_;
  RootsOfSection roots_of_;
  std::array<std::optional<ScanRoots>, kSectionCount> roots_;  // found on first use
  std::map<std::wstring, Noted, DeeperFirst> noted_;
  // The folder and section looked at last: a walk lists the files of one folder in a row.
  std::wstring last_;
  int last_section_ = -1;
};

// True when `folder` lies strictly below `root` (neither with a trailing backslash), told by
// the text alone: same case-insensitive start, then a backslash and one or more names, none of
// them empty, "." or "..", and no forward slash anywhere (which Windows also takes as a
// separator).
bool IsStrictlyBelow(std::wstring_view folder, std::wstring_view root);

}  // namespace orvane
