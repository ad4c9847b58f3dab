#include "platform/win32/win32_databases.h"

#include <sqlite3.h>

namespace orvane {
namespace {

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
  return std::make_unique<Win32Database>(db);
}

}  // namespace orvane
