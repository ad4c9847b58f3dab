#pragma once
// SQLite database files named by their Windows path. The product lets SQLite open the real
// file; the in-memory file system lends SQLite a real copy and keeps what it changed.
#include <memory>
#include <string>

struct sqlite3;

namespace orvane {

// One open connection. Close (or destruction) closes it; false when what SQLite changed
// could not be kept.
class OpenDatabase {
 public:
  virtual ~OpenDatabase() = default;
  virtual sqlite3* Handle() = 0;
  virtual bool Close() = 0;
};

class DatabasePort {
 public:
  virtual ~DatabasePort() = default;
  // Opens the file for reading and writing, as sqlite3_open16 does. Null when it cannot be
  // opened; *result then holds SQLite's result code.
  virtual std::unique_ptr<OpenDatabase> Open(const std::wstring& path, int* result) = 0;
};

}  // namespace orvane
