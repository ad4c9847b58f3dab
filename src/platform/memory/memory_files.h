#pragma once
// An in-memory file system with Windows path rules: drive roots ("C:"), backslashes,
// case-insensitive names, "*"/"?" patterns, "." and ".." in every non-root listing.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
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
  Status AppendFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) override;
  Status FlushFile(const std::wstring& path) override;
  Status MoveFileTo(const std::wstring& from, const std::wstring& to) override;
  bool CreationTime(const std::wstring& path, std::int64_t* seconds) override;
  std::wstring ResolvePath(const std::wstring& path) override;
  Status Inspect(const std::wstring& path, FileFacts* facts) override;
  Status CreateOwnFolder(const std::wstring& path, FolderAccess access) override;
  bool OwnedByAdministrators(const std::wstring& path) override;

  // Test set-up: files and folders with every missing parent folder.
  void AddFile(const std::wstring& path, const std::string& content = "");
  void AddFolder(const std::wstring& path);
  // Puts a link at `path` (replacing what is there) that leads to `target`, as a junction or
  // a symbolic link does: listed with kAttrReparsePoint, followed by every path that goes
  // through it, and refused by every change (kLinkRefused).
  void AddLink(const std::wstring& path, const std::wstring& target, bool to_folder = true);
  // Removes the link itself (nothing else).
  void RemoveLink(const std::wstring& path);
  // Gives the file at `existing` a second name.
  void AddHardLink(const std::wstring& path, const std::wstring& existing);
  // Marks a folder as made by the signed-in user rather than by an administrator.
  void SetOwnedByUser(const std::wstring& path);
  // The access a folder was made with by CreateOwnFolder; false for any other folder.
  bool OwnFolderAccess(const std::wstring& path, FolderAccess* access) const;
  void SetEnvironment(const std::wstring& name, const std::wstring& value);
  void SetModuleFileName(const std::wstring& path) { module_ = path; }
  // Makes a file refuse deletion and writing, as a file held open by another process does.
  void Lock(const std::wstring& path, bool locked = true);
  bool Exists(const std::wstring& path);
  // True when path is a file holding exactly these bytes; nothing is copied.
  bool HasContent(const std::wstring& path, const std::vector<std::uint8_t>& bytes) const;
  // The creation time given to files and folders made from now on (seconds since 1970).
  void SetTime(std::int64_t seconds);

  // Fault injection.
  // Bytes that writes and copies may still add; a write that does not fit writes what fits
  // and fails with kDiskFull, a copy that does not fit fails without leaving a file.
  // Negative: no limit.
  void SetFreeSpace(std::int64_t bytes);
  // Asked before every change (and flush) with the path it concerns; a change it refuses
  // fails with kAccessDenied and leaves everything as it was.
  using MutationGate = std::function<bool(const std::wstring& path)>;
  void SetMutationGate(MutationGate gate);
  // What a power loss leaves: every file loses what was written to it since its last flush
  // (files made by AddFile count as flushed). Changes of names and folders stay.
  void SimulatePowerLoss();
  // Number of successful FlushFile calls so far.
  std::size_t FlushCount() const;

 private:
  struct Node;
  struct Node {
    std::wstring name;
    bool folder = false;
    std::uint32_t attributes = 0;
    bool locked = false;
    std::int64_t created = 0;
    std::vector<std::uint8_t> data;
    // What survives a power loss: the first `durable` bytes of data (appends only add to the
    // end), or, once the file has been written from the start since its last flush, `flushed`.
    std::size_t durable = 0;
    bool rewritten = false;
    std::vector<std::uint8_t> flushed;
    std::map<std::wstring, std::shared_ptr<Node>, NoCaseOrder> children;
    std::wstring link;  // not empty: a link to this path
    std::uint32_t hard_links = 1;
    bool user_owned = false;
    bool own_folder = false;  // made by CreateOwnFolder, with `access`
    FolderAccess access = FolderAccess::kAdministratorsOnly;
  };
  struct Walked {
    Node* node = nullptr;
    std::wstring path;  // the path of node as the file system names it
  };

  // Follows every link on the way, and the last one too when follow_last is set.
  Walked Walk(std::wstring_view path, bool follow_last, int depth = 0) const;
  Node* Lookup(std::wstring_view path) const;
  // True when the path, or a folder on its way, is a link.
  bool ThroughLink(std::wstring_view path) const;
  // The folder that holds the path's last part, which `leaf` then names (a view into path).
  Node* Parent(std::wstring_view path, std::wstring_view* leaf) const;
  Node* MakeFolders(const std::wstring& path);
  bool Allowed(const std::wstring& path) const { return !gate_ || gate_(path); }
  // Takes up to `wanted` bytes of free space; returns how many were granted.
  Status FileForWriting(const std::wstring& path, std::shared_ptr<Node>* out);
  std::size_t Reserve(std::size_t wanted);
  void Release(std::size_t bytes);
  void RevertUnflushed(Node& node);

  // The folders that Parent found last, by the exact text of their paths: a run of changes in
  // one folder (copies into a backup folder, say) walks its path once. Forgotten whenever a
  // folder goes away or moves.
  struct KnownFolder {
    std::wstring path;
    Node* node = nullptr;
    std::uint64_t used = 0;
  };
  void ForgetFolders() const;

  mutable std::recursive_mutex mutex_;
  mutable std::array<KnownFolder, 2> known_folders_;
  mutable std::uint64_t lookups_ = 0;
  std::map<std::wstring, std::shared_ptr<Node>, NoCaseOrder> drives_;
  std::map<std::wstring, std::wstring, NoCaseOrder> environment_;
  std::wstring module_ = L"C:\\Program Files\\Orvane\\Orvane.exe";
  std::int64_t now_ = 0;
  std::int64_t free_space_ = -1;
  MutationGate gate_;
  std::size_t flushes_ = 0;
};

}  // namespace orvane
