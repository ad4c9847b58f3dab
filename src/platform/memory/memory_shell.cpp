/*
 * Answers shell queries from tables the test fills: special folders by CSIDL number, shortcut
 * targets keyed by upper-cased link path, a recycle bin kept as item and size pairs, and a log of
 * opened folders. One mutex guards all of them.
 */
#include "platform/memory/memory_shell.h"

#include "base/text.h"

namespace orvane {

std::wstring MemoryShell::SpecialFolder(int csidl) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A folder number that was never set gives an empty string.
  auto it = folders_.find(csidl);
  return it == folders_.end() ? L"" : it->second;
}

bool MemoryShell::ResolveShortcut(const std::wstring& link_path, std::wstring* target) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Paths are upper-cased both when set and when looked up, so "c:\a.lnk" finds a link set as
  // "C:\A.LNK".
  auto it = links_.find(ToUpper(link_path));
  if (it == links_.end()) return false;
  *target = it->second.target;
  return it->second.resolves;
}

bool MemoryShell::QueryRecycleBin(std::uint64_t* items, std::uint64_t* bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  *items = recycled_.size();
  *bytes = 0;
  // The byte total is the sum of the sizes given to AddRecycled: items of 10 and 5 bytes give 2
  // items and 15 bytes.
  for (const auto& r : recycled_) *bytes += r.second;
  return true;
}

void MemoryShell::ListRecycleBin(const std::function<void(const RecycledItem&)>& visit) {
  // Visits a copy outside the lock, so the visitor can call back into this object without blocking
  // on the non-recursive mutex.
  std::vector<std::pair<RecycledItem, std::uint64_t>> copy;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    copy = recycled_;
  }
  for (const auto& r : copy) visit(r.first);
}

bool MemoryShell::EmptyRecycleBin() {
  std::lock_guard<std::mutex> lock(mutex_);
  recycled_.clear();
  return true;
}

void MemoryShell::SetSpecialFolder(int csidl, const std::wstring& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  folders_[csidl] = path;
}

void MemoryShell::SetShortcut(const std::wstring& link_path, const std::wstring& target, bool resolves) {
  std::lock_guard<std::mutex> lock(mutex_);
  links_[ToUpper(link_path)] = Link{target, resolves};
}

void MemoryShell::AddRecycled(const RecycledItem& item, std::uint64_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  recycled_.emplace_back(item, bytes);
}

std::size_t MemoryShell::RecycledCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return recycled_.size();
}

bool MemoryShell::OpenFolder(const std::wstring& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  opened_.push_back(path);
  return true;
}

std::vector<std::wstring> MemoryShell::OpenedFolders() {
  std::lock_guard<std::mutex> lock(mutex_);
  return opened_;
}

}  // namespace orvane
