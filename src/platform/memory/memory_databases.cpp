#include "platform/memory/memory_databases.h"

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "core/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Companion files SQLite may need beside the database itself.
const wchar_t* const kSidecars[] = {L"-journal", L"-wal"};

std::string CopyName(const wchar_t* suffix) {
  std::string name = "db";
  for (const wchar_t* c = suffix; *c; ++c) name.push_back(static_cast<char>(*c));
  return name;
}

bool ReadReal(const fs::path& path, std::vector<std::uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteReal(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

fs::path NewPrivateFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  for (;;) {
    fs::path folder = fs::temp_directory_path() /
                      ("orvane-db-" + std::to_string(random()) + "-" + std::to_string(counter++));
    std::error_code error;
    if (fs::create_directory(folder, error)) return folder;
    if (error) throw fs::filesystem_error("cannot make a folder for a database copy", folder, error);
  }
}

class MemoryDatabase : public OpenDatabase {
 public:
  MemoryDatabase(FilePort& files, std::wstring path, fs::path folder, std::vector<std::uint8_t> original)
      : files_(&files), path_(std::move(path)), folder_(std::move(folder)), original_(std::move(original)) {}
  ~MemoryDatabase() override { Close(); }

  // Opens the copy; with `locked`, a second connection first takes the exclusive lock a
  // browser holds on its open databases.
  int OpenCopy(bool locked) {
    const std::string file = (folder_ / "db").string();
    if (locked) {
      if (sqlite3_open(file.c_str(), &locker_) != SQLITE_OK) return SQLITE_CANTOPEN;
      sqlite3_exec(locker_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    }
    int result = sqlite3_open(file.c_str(), &db_);
    if (result != SQLITE_OK && db_) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
    return result;
  }

  sqlite3* Handle() override { return db_; }

  bool Close() override {
    if (closed_) return kept_;
    closed_ = true;
    const bool opened = db_ != nullptr;
    if (db_) sqlite3_close(db_);
    if (locker_) {
      sqlite3_exec(locker_, "ROLLBACK;", nullptr, nullptr, nullptr);
      sqlite3_close(locker_);
    }
    if (opened) kept_ = StoreBack();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    return kept_;
  }

 private:
  bool StoreBack() {
    bool ok = true;
    std::vector<std::uint8_t> bytes;
    if (ReadReal(folder_ / "db", &bytes) && bytes != original_) ok = files_->WriteFile(path_, bytes) == kOk;
    for (const wchar_t* suffix : kSidecars) {
      const fs::path copy = folder_ / CopyName(suffix);
      std::vector<std::uint8_t> side;
      if (ReadReal(copy, &side)) {
        ok = files_->WriteFile(path_ + suffix, side) == kOk && ok;
      } else if (files_->GetAttributes(path_ + suffix) != kInvalidAttributes) {
        ok = files_->RemoveFile(path_ + suffix) == kOk && ok;
      }
    }
    return ok;
  }

  FilePort* files_;
  std::wstring path_;
  fs::path folder_;
  std::vector<std::uint8_t> original_;
  sqlite3* db_ = nullptr;
  sqlite3* locker_ = nullptr;
  bool closed_ = false;
  bool kept_ = true;
};

}  // namespace

// One spelling per file: case and repeated backslashes do not matter, as on Windows.
std::wstring MemoryDatabases::Key(const std::wstring& path) {
  std::wstring key;
  for (wchar_t c : ToUpper(path))
    if (c != L'\\' || key.empty() || key.back() != L'\\') key.push_back(c);
  return key;
}

void MemoryDatabases::HoldLock(const std::wstring& path, bool held) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (held) held_.insert(Key(path));
  else held_.erase(Key(path));
}

bool MemoryDatabases::IsHeld(const std::wstring& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_.count(Key(path)) != 0;
}

std::unique_ptr<OpenDatabase> MemoryDatabases::Open(const std::wstring& path, int* result) {
  std::vector<std::uint8_t> bytes;
  if (files_->ReadFile(path, &bytes) != kOk) {
    *result = SQLITE_CANTOPEN;
    return nullptr;
  }
  fs::path folder = NewPrivateFolder();
  bool copied = WriteReal(folder / "db", bytes);
  for (const wchar_t* suffix : kSidecars) {
    std::vector<std::uint8_t> side;
    if (files_->ReadFile(path + suffix, &side) == kOk) copied = WriteReal(folder / CopyName(suffix), side) && copied;
  }
  auto db = std::make_unique<MemoryDatabase>(*files_, path, folder, std::move(bytes));
  *result = copied ? db->OpenCopy(IsHeld(path)) : SQLITE_CANTOPEN;
  if (*result != SQLITE_OK) return nullptr;
  return db;
}

}  // namespace orvane
