#pragma once
// Shell services for native tests: a table of special folders, shortcut targets and a
// recycle bin as a plain list.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/shell_port.h"

namespace orvane {

class MemoryShell : public ShellPort {
 public:
  std::wstring SpecialFolder(int csidl) override;
  bool ResolveShortcut(const std::wstring& link_path, std::wstring* target) override;
  bool QueryRecycleBin(std::uint64_t* items, std::uint64_t* bytes) override;
  void ListRecycleBin(const std::function<void(const RecycledItem&)>& visit) override;
  bool EmptyRecycleBin() override;
  // Records the folder it was asked to open; always succeeds.
  bool OpenFolder(const std::wstring& path) override;

  void SetSpecialFolder(int csidl, const std::wstring& path);
  // A shortcut file's target; a link without an entry here fails to load.
  void SetShortcut(const std::wstring& link_path, const std::wstring& target, bool resolves = true);
  void AddRecycled(const RecycledItem& item, std::uint64_t bytes = 0);
  std::size_t RecycledCount();
  std::vector<std::wstring> OpenedFolders();

 private:
  struct Link {
    std::wstring target;
    bool resolves;
  };
  std::mutex mutex_;
  std::map<int, std::wstring> folders_;
  std::map<std::wstring, Link> links_;
  std::vector<std::pair<RecycledItem, std::uint64_t>> recycled_;
  std::vector<std::wstring> opened_;
};

}  // namespace orvane
