/*
 * Lends SQLite real temporary copies of databases that live in MemoryFiles. Open finds or creates
 * a Copy in copies_ under Key(path) and writes the in-memory bytes and any journal or WAL
 * companion to the temporary folder, unless the copy there is still unchanged. It then hands back
 * a MemoryDatabase connection whose Close calls StoreBack, which writes any changes SQLite made
 * back into the in-memory files. copies_ and held_ are shared under mutex_, and the destructor
 * deletes every temporary file.
 */
#include "platform/memory/memory_databases.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>

#include "base/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Companion files SQLite may need beside the database itself.
const char* const kSidecars[] = {"-journal", "-wal"};

// Appends the suffix's characters as they are; the wide overload widens each char, which suits the
// plain ASCII suffixes in kSidecars.
fs::path WithSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }
std::wstring WithSuffix(const std::wstring& path, const char* suffix) {
  return path + std::wstring(suffix, suffix + std::char_traits<char>::length(suffix));
}

// Opening at the end lets tellg give the size before seeking back; the result is false for a
// missing file or a short read.
bool ReadReal(const fs::path& path, std::vector<std::uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  bytes->resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  return static_cast<bool>(in);
}

// trunc drops any earlier content of the copy; the result reflects the stream state after the
// write.
bool WriteReal(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The per-process random value keeps runs apart and the atomic counter keeps concurrent calls
// apart, giving names such as orvane-db-123-0.sqlite.
fs::path NewCopyName() {
  static std::atomic<unsigned> counter{0};
  static const unsigned run = std::random_device{}();
  return fs::temp_directory_path() /
         ("orvane-db-" + std::to_string(run) + "-" + std::to_string(counter++) + ".sqlite");
}

// One connection to a Copy; owner_ and copy_ must outlive it, and copies_ is a std::map, so a
// Copy's address stays put while other entries are added.
class MemoryDatabase : public OpenDatabase {
 public:
  MemoryDatabase(MemoryDatabases& owner, std::wstring path, MemoryDatabases::Copy& copy)
      : owner_(&owner), path_(std::move(path)), copy_(&copy) {}
  ~MemoryDatabase() override { Close(); }

  // Opens the copy; with `locked`, a second connection first takes the exclusive lock a
  // browser holds on its open databases.
  int OpenCopy(bool locked) {
    const std::string file = copy_->file.string();
    // The locker opens first, so its exclusive transaction is already in place when db_ connects;
    // errors from the exec are not checked.
    if (locked) {
      if (sqlite3_open(file.c_str(), &locker_) != SQLITE_OK) return SQLITE_CANTOPEN;
      sqlite3_exec(locker_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    }
    int result = sqlite3_open(file.c_str(), &db_);
    // sqlite3_open can leave a handle even on failure; clearing it means Close later skips
    // StoreBack for a connection that never opened.
    if (result != SQLITE_OK && db_) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
    return result;
  }

  sqlite3* Handle() override { return db_; }

  bool Close() override {
    // Close runs once, from the caller or the destructor, and later calls repeat the first result.
    if (closed_) return kept_;
    closed_ = true;
    const bool opened = db_ != nullptr;
    if (db_) sqlite3_close(db_);
    if (locker_) {
      // Ending the locker's transaction releases the exclusive lock before its connection closes.
      sqlite3_exec(locker_, "ROLLBACK;", nullptr, nullptr, nullptr);
      sqlite3_close(locker_);
    }
    // Only a connection that really opened stores back; otherwise kept_ stays true.
    if (opened) kept_ = owner_->StoreBack(path_, *copy_);
    return kept_;
  }

 private:
  MemoryDatabases* owner_;
  std::wstring path_;
  MemoryDatabases::Copy* copy_;
  sqlite3* db_ = nullptr;
  sqlite3* locker_ = nullptr;
  bool closed_ = false;
  bool kept_ = true;
};

}  // namespace

// A stamp a year in the past is a time SQLite's own writes never set, so any write leaves the copy
// with a different modification time.
MemoryDatabases::MemoryDatabases(MemoryFiles& files)
    : files_(&files), stamp_(fs::file_time_type::clock::now() - std::chrono::hours(24 * 365)) {}

MemoryDatabases::~MemoryDatabases() {
  std::error_code ignored;
  for (auto& [key, copy] : copies_) {
    // Errors are ignored, so a copy that is already gone does not stop the cleanup.
    fs::remove(copy.file, ignored);
    for (const char* suffix : kSidecars) fs::remove(WithSuffix(copy.file, suffix), ignored);
  }
}

// One spelling per file: case and repeated backslashes do not matter, as on Windows.
std::wstring MemoryDatabases::Key(const std::wstring& path) {
  std::wstring key;
  // Upper-cases and collapses runs of backslashes, so c:\Data\\x.db and C:\DATA\X.DB share one
  // key; forward slashes are left as they are.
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
  Copy* copy = nullptr;
  bool copied = true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // operator[] creates an empty Copy on the first open of a path.
    Copy& entry = copies_[Key(path)];
    if (entry.file.empty()) entry.file = NewCopyName();
    std::error_code error;
    // Compared in place: a large database the scan only reads is not copied out again.
    const bool untouched = files_->HasContent(path, entry.bytes) && fs::exists(entry.file, error) &&
                           fs::last_write_time(entry.file, error) == stamp_;
    // The copy is reused only if three things hold: the in-memory bytes equal the last known
    // bytes, the temporary file exists, and it still carries stamp_.
    if (!untouched) {
      std::vector<std::uint8_t> bytes;
      if (files_->ReadFile(path, &bytes) != kOk) {
        *result = SQLITE_CANTOPEN;
        return nullptr;
      }
      copied = WriteReal(entry.file, bytes);
      // Restamping marks the fresh copy as matching entry.bytes; a failure here only leads to a
      // needless copy next time.
      fs::last_write_time(entry.file, stamp_, error);
      entry.bytes = std::move(bytes);
    }
    // Companion files are copied on every open and absent ones are skipped; a failed write of any
    // file makes copied false.
    for (const char* suffix : kSidecars) {
      std::vector<std::uint8_t> side;
      if (files_->ReadFile(WithSuffix(path, suffix), &side) == kOk)
        copied = WriteReal(WithSuffix(entry.file, suffix), side) && copied;
    }
    // The pointer is used after the lock is released, which is fine because map entries never
    // move.
    copy = &entry;
  }
  auto db = std::make_unique<MemoryDatabase>(*this, path, *copy);
  *result = copied ? db->OpenCopy(IsHeld(path)) : SQLITE_CANTOPEN;
  if (*result != SQLITE_OK) return nullptr;
  return db;
}

bool MemoryDatabases::StoreBack(const std::wstring& path, Copy& copy) {
  std::lock_guard<std::mutex> lock(mutex_);
  bool ok = true;
  std::error_code error;
  // A changed time, or a time that cannot be read, means SQLite may have written to the copy.
  if (fs::last_write_time(copy.file, error) != stamp_ || error) {
    std::vector<std::uint8_t> bytes;
    if (ReadReal(copy.file, &bytes) && bytes != copy.bytes) ok = files_->WriteFile(path, bytes) == kOk;
    // Clearing bytes after a failed write makes the next Open's HasContent check fail, so the file
    // is copied out again.
    copy.bytes = ok ? std::move(bytes) : std::vector<std::uint8_t>{};
    fs::last_write_time(copy.file, stamp_, error);
  }
  // A companion left in the temporary folder goes back into memory and is deleted there; if it is
  // absent, the in-memory one is removed to match.
  for (const char* suffix : kSidecars) {
    const fs::path real = WithSuffix(copy.file, suffix);
    std::vector<std::uint8_t> side;
    if (ReadReal(real, &side)) {
      ok = files_->WriteFile(WithSuffix(path, suffix), side) == kOk && ok;
      fs::remove(real, error);
    } else if (files_->GetAttributes(WithSuffix(path, suffix)) != kInvalidAttributes) {
      ok = files_->RemoveFile(WithSuffix(path, suffix)) == kOk && ok;
    }
  }
  return ok;
}

}  // namespace orvane
