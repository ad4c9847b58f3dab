/*
 * Windows implementation of the file port: Status results carry the system error code or a named
 * status such as kTooManyLinks, while lookups such as TempPath and ResolvePath answer with an
 * empty string on failure.
 */
#pragma once
#include "platform/file_port.h"

namespace orvane {

// Files and folders through kernel32. Every change goes through a handle that link_guard.h
// opened and checked, so no link leads it elsewhere.
class Win32Files : public FilePort {
 public:
  bool Find(const std::wstring& pattern,
            const std::function<bool(const FindEntry&)>& visit) override;
  std::wstring ExpandEnvironment(const std::wstring& text) override;
  std::wstring ModuleFileName() override;
  std::uint32_t GetAttributes(const std::wstring& path) override;
  Status SetAttributes(const std::wstring& path, std::uint32_t attributes) override;
  Status RemoveFolder(const std::wstring& path) override;
  Status CreateFolder(const std::wstring& path) override;
  Status RemoveFile(const std::wstring& path) override;
  // Without fail_if_exists the copy is built beside `to` and renamed over it; with it, `to` is
  // created new and deleted again if copying fails.
  Status CopyFileTo(const std::wstring& from, const std::wstring& to, bool fail_if_exists) override;
  Status ReadFile(const std::wstring& path, std::vector<std::uint8_t>* bytes) override;
  // A failed write leaves the old file as it was, since the new content takes its place only by
  // rename.
  Status WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) override;
  std::wstring TempPath() override;
  Status AppendFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) override;
  Status FlushFile(const std::wstring& path) override;
  Status WriteNewFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) override;
  Status MoveFileTo(const std::wstring& from, const std::wstring& to) override;
  bool CreationTime(const std::wstring& path, std::int64_t* seconds) override;
  std::wstring ResolvePath(const std::wstring& path) override;
  Status Inspect(const std::wstring& path, FileFacts* facts) override;
  Status CreateOwnFolder(const std::wstring& path, FolderAccess access) override;
  bool OwnedByAdministrators(const std::wstring& path) override;
};

}  // namespace orvane
