// The owner of a prepared statement: every statement is finalized once, moves included, so a
// connection closes with none left open and nothing is finalized twice.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <type_traits>
#include <utility>

#include "cleaners/sqlite_statement.h"

namespace orvane_test {
using orvane::Statement;

namespace {

// A copy would hold the same sqlite3_stmt as its source, so copying is ruled out at compile time.
static_assert(!std::is_copy_constructible<Statement>::value && !std::is_copy_assignable<Statement>::value,
              "a copy would finalize the statement twice");

const char kGood[] = "SELECT 1";
// The fresh in-memory database has no tables, so this fails to prepare: SQLITE_ERROR and a null
// handle, as the move cases expect.
const char kBad[] = "SELECT * FROM no_such_table";

// A connection that must be left without statements: sqlite3_close refuses (SQLITE_BUSY) while
// one is still open.
class Connection {
 public:
  // Each Connection opens its own empty in-memory database.
  Connection() { EXPECT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK); }
  // sqlite3_close returns SQLITE_BUSY while any statement is unfinalized, so this check catches a
  // leaked statement.
  ~Connection() { EXPECT_EQ(sqlite3_close(db_), SQLITE_OK) << "a statement was left unfinalized"; }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  sqlite3* get() const { return db_; }
  int OpenStatements() const {
    int n = 0;
    // sqlite3_next_stmt walks every statement still open on the connection.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s)) ++n;
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

// "SELECT 1" yields one row, so SQLITE_ROW shows the handle is still live and usable.
int StepOnce(Statement& s) { return sqlite3_step(s.get()); }

}  // namespace

TEST(SqliteStatement, MoveConstructionHandsTheStatementOver) {
  Connection db;
  Statement from(db.get(), kGood);
  ASSERT_TRUE(from.Prepared());
  sqlite3_stmt* raw = from.get();
  Statement to(std::move(from));
  EXPECT_EQ(to.get(), raw);
  EXPECT_TRUE(to.Prepared());
  EXPECT_EQ(from.get(), nullptr);
  EXPECT_FALSE(from.Prepared()) << "a moved-from owner holds nothing";
  // Only one statement is open after the move, so ownership passed over and nothing was
  // duplicated.
  EXPECT_EQ(db.OpenStatements(), 1);
  EXPECT_EQ(StepOnce(to), SQLITE_ROW);
}

TEST(SqliteStatement, MoveAssignmentFinalizesWhatItReplaces) {
  struct Case {
    const char* target;
    const char* source;
    bool prepared_after;
    int result_after;
  };
  const Case cases[] = {
      {kGood, kGood, true, SQLITE_OK},
      {kGood, kBad, false, SQLITE_ERROR},
      {kBad, kGood, true, SQLITE_OK},
      {kBad, kBad, false, SQLITE_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " <- " + c.source);
    Connection db;
    Statement target(db.get(), c.target);
    Statement source(db.get(), c.source);
    sqlite3_stmt* moved = source.get();
    target = std::move(source);
    EXPECT_EQ(target.get(), moved);
    EXPECT_EQ(target.Prepared(), c.prepared_after);
    EXPECT_EQ(target.PrepareResult(), c.result_after);
    EXPECT_EQ(source.get(), nullptr);
    // With a kBad source the moved handle is null, so no statement stays open; otherwise only the
    // source's remains.
    EXPECT_EQ(db.OpenStatements(), moved ? 1 : 0) << "the replaced statement is finalized at once";
    if (target.Prepared()) {
      EXPECT_EQ(StepOnce(target), SQLITE_ROW);
    }
  }
}

TEST(SqliteStatement, SelfMoveAssignmentKeepsTheStatement) {
  Connection db;
  Statement s(db.get(), kGood);
  // The move goes through a reference so that it really is a self-move.
  Statement& same = s;
  s = std::move(same);
  EXPECT_TRUE(s.Prepared());
  EXPECT_EQ(db.OpenStatements(), 1);
  EXPECT_EQ(StepOnce(s), SQLITE_ROW);
}

}  // namespace orvane_test
