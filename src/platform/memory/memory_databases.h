#pragma once
// Database files kept in the in-memory file system. SQLite needs a real file, so opening one
// lends SQLite a real copy in the temporary folder (with its journal or write-ahead log, if
// any); closing stores whatever SQLite changed back into the in-memory files. A copy is kept
// between opens and used again while the in-memory file is unchanged.
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/database_port.h"
#include "platform/memory/memory_files.h"

namespace orvane {

class MemoryDatabases : public DatabasePort {
 public:
  explicit MemoryDatabases(MemoryFiles& files);
  ~MemoryDatabases() override;
  std::unique_ptr<OpenDatabase> Open(const std::wstring& path, int* result) override;

  // Behaves as a running browser does with its database: while held, another connection
  // keeps an exclusive lock on the file, so every read or write of the engine is refused.
  void HoldLock(const std::wstring& path, bool held = true);

  // The real copy of one in-memory database file. Its modification time is set to `stamp`
  // whenever it matches `bytes`, so any write by SQLite shows as a new time.
  struct Copy {
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
  };
  // Called by a closing connection: stores what SQLite changed back into the in-memory files.
  bool StoreBack(const std::wstring& path, Copy& copy);

 private:
  bool IsHeld(const std::wstring& path);
  static std::wstring Key(const std::wstring& path);

  MemoryFiles* files_;
  std::filesystem::file_time_type stamp_;
  std::mutex mutex_;
  std::set<std::wstring> held_;         // Key() of each held path
  std::map<std::wstring, Copy> copies_;  // by Key() of the path
};

}  // namespace orvane
