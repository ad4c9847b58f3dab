#pragma once
// Database files kept in the in-memory file system. SQLite needs a real file, so opening one
// copies it (and its journal or write-ahead log) into a private temporary folder; closing
// stores whatever SQLite changed back into the in-memory files.
#include <mutex>
#include <set>
#include <string>

#include "platform/database_port.h"
#include "platform/file_port.h"

namespace orvane {

class MemoryDatabases : public DatabasePort {
 public:
  explicit MemoryDatabases(FilePort& files) : files_(&files) {}
  std::unique_ptr<OpenDatabase> Open(const std::wstring& path, int* result) override;

  // Behaves as a running browser does with its database: while held, another connection
  // keeps an exclusive lock on the file, so every read or write of the engine is refused.
  void HoldLock(const std::wstring& path, bool held = true);

 private:
  bool IsHeld(const std::wstring& path);
  static std::wstring Key(const std::wstring& path);

  FilePort* files_;
  std::mutex mutex_;
  std::set<std::wstring> held_;  // Key() of each held path
};

}  // namespace orvane
