#include "platform/win32/win32_databases.h"

#include <windows.h>

#include <sqlite3.h>

namespace orvane {
namespace {

// Up to this much of a database is read through a mapping of the file.
constexpr const char kMapDatabase[] = "PRAGMA mmap_size=1073741824";

// A database on a local disk is read through a mapping: read page by page, every page costs a
// ReadFile (under Wine a call to its server as well), and a history of 100,000 visits is
// thousands of pages. On a network or removable drive pages are read with ReadFile, so that a
// drive that goes away fails a read instead of faulting the process.
bool OnFixedDrive(const std::wstring& path) {
  if (path.size() < 3 || path[1] != L':' || path[2] != L'\\') return false;
  const wchar_t root[] = {path[0], L':', L'\\', L'\0'};
  return GetDriveTypeW(root) == DRIVE_FIXED;
}

class Win32Database : public OpenDatabase {
 public:
  explicit Win32Database(sqlite3* db) : db_(db) {}
  ~Win32Database() override { Close(); }
  // One owner per connection: a copy would close it twice.
  Win32Database(const Win32Database&) = delete;
  Win32Database& operator=(const Win32Database&) = delete;
  sqlite3* Handle() override { return db_; }
  bool Close() override {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return true;
  }

 private:
  sqlite3* db_;
};

}  // namespace

std::unique_ptr<OpenDatabase> Win32Databases::Open(const std::wstring& path, int* result) {
  static_assert(sizeof(wchar_t) == 2, "sqlite3_open16 takes UTF-16 text");
  sqlite3* db = nullptr;
  *result = sqlite3_open16(path.c_str(), &db);
  if (*result != SQLITE_OK) {
    if (db) sqlite3_close(db);
    return nullptr;
  }
  if (OnFixedDrive(path)) sqlite3_exec(db, kMapDatabase, nullptr, nullptr, nullptr);
  return std::make_unique<Win32Database>(db);
}

}  // namespace orvane
