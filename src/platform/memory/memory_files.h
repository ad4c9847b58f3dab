#pragma once
// An in-memory file system with Windows path rules: drive roots ("C:"), backslashes,
// case-insensitive names, "*"/"?" patterns, "." and ".." in every non-root listing.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_port.h"

namespace orvane {

class MemoryFiles : public FilePort {
 public:
  MemoryFiles();
  ~MemoryFiles() override;

  bool Find(const std::wstring& pattern,
            const std::function<bool(const FindEntry&)>& visit) override;
  std::wstring ExpandEnvironment(const std::wstring& text) override;
  std::wstring ModuleFileName() override;
  std::uint32_t GetAttributes(const std::wstring& path) override;
  Status SetAttributes(const std::wstring& path, std::uint32_t attributes) override;
  Status RemoveFolder(const std::wstring& path) override;
  Status CreateFolder(const std::wstring& path) override;
  Status RemoveFile(const std::wstring& path) override;
  Status CopyFileTo(const std::wstring& from, const std::wstring& to, bool fail_if_exists) override;
  Status ReadFile(const std::wstring& path, std::vector<std::uint8_t>* bytes) override;
  Status WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) override;

  // Test set-up: files and folders with every missing parent folder.
  void AddFile(const std::wstring& path, const std::string& content = "");
  void AddFolder(const std::wstring& path);
  void SetEnvironment(const std::wstring& name, const std::wstring& value);
  void SetModuleFileName(const std::wstring& path) { module_ = path; }
  // Makes a file refuse deletion and writing, as a file held open by another process does.
  void Lock(const std::wstring& path, bool locked = true);
  bool Exists(const std::wstring& path);

 private:
  struct Node;
  struct NoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
  };
  struct Node {
    std::wstring name;
    bool folder = false;
    std::uint32_t attributes = 0;
    bool locked = false;
    std::vector<std::uint8_t> data;
    std::map<std::wstring, std::shared_ptr<Node>, NoCaseLess> children;
  };

  std::shared_ptr<Node> Lookup(const std::wstring& path) const;
  std::shared_ptr<Node> Parent(const std::wstring& path, std::wstring* leaf) const;
  std::shared_ptr<Node> MakeFolders(const std::wstring& path);

  mutable std::recursive_mutex mutex_;
  std::map<std::wstring, std::shared_ptr<Node>, NoCaseLess> drives_;
  std::map<std::wstring, std::wstring, NoCaseLess> environment_;
  std::wstring module_ = L"C:\\Program Files\\Orvane\\Orvane.exe";
};

}  // namespace orvane
