/*
 * Collects the parent folders of files a repair removed and later deletes the ones left empty.
 * Each folder is noted together with the innermost scanned root of its section and whether the
 * section's rule lets the walk go upward. RemoveEmpty takes folders deepest first; after each
 * removal it notes the parent, but only while the parent stays strictly below its root. Roots are
 * looked up once per section, and the map's ordering makes each folder come before its parents.
 */
#include "repair/emptied_folders.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "core/kept_folders.h"

namespace orvane {
namespace {

// "C:\a\b" gives "C:\a"; a path with no backslash gives "", which Removed ignores.
std::wstring_view ParentOf(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring_view::npos ? std::wstring_view() : path.substr(0, slash);
}

// A folder that is already gone counts as removed, so the walk still goes on to its parent.
bool Gone(Status s) { return s == kFileNotFound || s == kPathNotFound; }

}  // namespace

bool IsStrictlyBelow(std::wstring_view folder, std::wstring_view root) {
  // With root "C:\Temp": "C:\temp\x" is below; "C:\Temp" itself, "C:\TempX" and "C:\Temp\a\"
  // (empty last name) are not.
  if (root.empty() || folder.size() <= root.size() + 1 || folder[root.size()] != L'\\') return false;
  if (!EqualsNoCase(folder.substr(0, root.size()), root)) return false;
  if (folder.find(L'/') != std::wstring_view::npos) return false;
  std::wstring_view rest = folder.substr(root.size() + 1);
  while (true) {
    const std::size_t slash = rest.find(L'\\');
    const std::wstring_view name = rest.substr(0, slash);
    if (name.empty() || name == L"." || name == L"..") return false;
    if (slash == std::wstring_view::npos) return true;
    rest.remove_prefix(slash + 1);
  }
}

EmptiedFolders::EmptiedFolders(const Ports& ports)
    : EmptiedFolders(ports, [&ports](int section) { return ScanRootsOfSection(ports, section); }) {}

EmptiedFolders::EmptiedFolders(const Ports& ports, RootsOfSection roots_of)
    : ports_(ports), roots_of_(std::move(roots_of)) {}

bool EmptiedFolders::DeeperFirst::operator()(const std::wstring& a, const std::wstring& b) const {
  const auto depth_a = std::count(a.begin(), a.end(), L'\\');
  const auto depth_b = std::count(b.begin(), b.end(), L'\\');
  // More backslashes means deeper, and deeper sorts first, so begin() is always a deepest folder;
  // paths that differ only in case compare equal and share one entry.
  if (depth_a != depth_b) return depth_a > depth_b;
  return CompareNoCase(a, b) < 0;
}

const ScanRoots& EmptiedFolders::RootsOf(int section) {
  std::optional<ScanRoots>& roots = roots_[static_cast<std::size_t>(section)];
  // Each section's roots are computed on first use and then reused for the rest of the repair.
  if (!roots) roots = roots_of_(section);
  return *roots;
}

void EmptiedFolders::Removed(const CError& problem) {
  if (problem.ErrorType != static_cast<std::int32_t>(ErrorType::File)) return;
  if (problem.Section < 0 || problem.Section >= kSectionCount) return;
  const ScanRoots& roots = RootsOf(problem.Section);
  if (roots.rule == EmptiedFolderRule::None) return;
  std::wstring_view removed = problem.FilePath;
  if (!removed.empty() && removed.back() == L'\\') removed.remove_suffix(1);  // a folder item
  const std::wstring_view folder = ParentOf(removed);
  // Consecutive files of one folder and section are noted only once.
  if (folder.empty() || (folder == last_ && problem.Section == last_section_)) return;
  last_.assign(folder);
  last_section_ = problem.Section;
  // Of roots that hold one another, the innermost bounds the walk.
  const std::wstring* below = nullptr;
  for (const std::wstring& root : roots.roots)
    if (IsStrictlyBelow(folder, root) && (below == nullptr || root.size() > below->size())) below = &root;
  if (below != nullptr) Note(last_, *below, roots.rule == EmptiedFolderRule::UpToRoot);
}

void EmptiedFolders::Note(const std::wstring& folder, const std::wstring& root, bool walks_up) {
  auto [it, added] = noted_.try_emplace(folder, Noted{root, walks_up});
  if (added) return;
  // Noted for two sections: the stricter bounds of both hold.
  Noted& noted = it->second;
  // The longer root and a walk that both rules allow are kept, so the merged entry follows the
  // stricter limits.
  if (root.size() > noted.root.size()) noted.root = root;
  noted.walks_up = noted.walks_up && walks_up;
}

void EmptiedFolders::RemoveEmpty() {
  // The last-folder memory is cleared so a later run notes its first folder again.
  last_.clear();
  last_section_ = -1;
  if (noted_.empty()) return;
  FilePort& files = *ports_.files;
  const KeptFolders kept(files, ports_.shell);
  while (!noted_.empty()) {
    // Taking the deepest entry first removes children before their parents are tried.
    auto deepest = noted_.begin();
    const std::wstring folder = deepest->first;
    const Noted noted = deepest->second;
    noted_.erase(deepest);
    if (kept.Contains(folder)) continue;
    // Not empty, a link on the way, in use: it stays, and so does everything above it.
    const Status removed = files.RemoveFolder(folder);
    if (removed != kOk && !Gone(removed)) continue;
    const std::wstring_view parent = ParentOf(folder);
    // A parent is shallower than any remaining child, so it is tried after them; the root itself
    // is never noted, because it is not strictly below itself.
    if (noted.walks_up && IsStrictlyBelow(parent, noted.root)) Note(std::wstring(parent), noted.root, true);
  }
}

}  // namespace orvane
