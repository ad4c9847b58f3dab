#pragma once
// One prepared SQLite statement, finalized when its owner goes. Move-only: a copy would
// finalize the same statement twice.
#include <sqlite3.h>

#include <utility>

namespace orvane {

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : result_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt_); }  // takes NULL

  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept
      : stmt_(std::exchange(other.stmt_, nullptr)), result_(other.result_) {}
  Statement& operator=(Statement&& other) noexcept {
    if (this != &other) {
      sqlite3_finalize(stmt_);
      stmt_ = std::exchange(other.stmt_, nullptr);
      result_ = other.result_;
    }
    return *this;
  }

  bool Prepared() const { return result_ == SQLITE_OK && stmt_ != nullptr; }
  int PrepareResult() const { return result_; }
  sqlite3_stmt* get() { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;  // declared first: the prepare in the constructor fills it
  int result_;
};

}  // namespace orvane
