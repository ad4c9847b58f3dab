#include "cleaners/profile_database.h"

#include <sqlite3.h>

#include "base/utf16.h"
#include "core/file_services.h"
#include "cleaners/sqlite_statement.h"
#include "platform/ports.h"

namespace orvane {
namespace {

// 64 MiB of pages for a connection that changes a database.
const char kCleaningCache[] = "PRAGMA cache_size=-65536";

const wchar_t kLocked[] = L"the database is locked, most likely because the browser is running";

std::wstring Message(int result, sqlite3* db) { return FromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(result)); }

// What a failed SQLite call means for the user; "" when it did not fail. `failed` names the
// step for an error of the statement itself (SQLITE_ERROR).
std::wstring Explain(int result, sqlite3* db, const wchar_t* failed) {
  switch (result & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return L"";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kLocked;
    case SQLITE_ERROR:
      return failed + (L" (" + Message(result, db) + L")");
    default:
      return L"the database cannot be read (" + Message(result, db) + L")";
  }
}

// Whether a statement did not prepare only because it names a table or column this version of
// the browser does not have: part of normal work, the statement is for another schema. Any
// other refusal (a statement too large, a damaged schema) is a failure to tell.
bool OtherSchema(int result, sqlite3* db) {
  if ((result & 0xFF) != SQLITE_ERROR || db == nullptr) return false;
  const std::string_view message = sqlite3_errmsg(db);
  return message.substr(0, 14) == "no such table:" || message.substr(0, 15) == "no such column:";
}

void Note(std::wstring* reason, const std::wstring& why) {
  if (!why.empty() && reason->empty()) *reason = why;
}

// Appends a column's UTF-8 text; addresses and names are mostly ASCII, which needs no decoding.
void AppendColumnText(std::string_view text, std::wstring* out) {
  std::size_t ascii = 0;
  while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
  if (ascii == text.size()) {
    out->append(text.begin(), text.end());
  } else {
    out->append(FromUtf8(std::string(text)));
  }
}

// The row's display text; `columns` is the caller's, so that its room serves every row.
std::wstring Display(sqlite3_stmt* stmt, const RowQuery& query, std::vector<std::string_view>* columns) {
  columns->clear();
  for (int column : query.columns) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    columns->emplace_back(text ? text : "", text ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)) : 0);
  }
  return FormatRow(query.format, *columns);
}

// Opens an existing database file; null (with the reason, if it is worth telling) otherwise.
std::unique_ptr<OpenDatabase> OpenExisting(const Ports& ports, const std::wstring& path, std::wstring* reason,
                                           bool for_changes = false) {
  if (ports.files->GetAttributes(path) == kInvalidAttributes) return nullptr;
  // SQLite writes the database and its journals by name: when one of them is a link, or a
  // folder on the way is, the elevated changes would land wherever that leads.
  if (for_changes) {
    for (const wchar_t* suffix : {L"", L"-journal", L"-wal", L"-shm"}) {
      if (LeadsElsewhere(*ports.files, path + suffix)) {
        Note(reason, L"the database is not changed: " + path + suffix + L" leads through a link");
        return nullptr;
      }
    }
  }
  int result = SQLITE_OK;
  std::unique_ptr<OpenDatabase> db = ports.databases->Open(path, &result);
  if (!db) {
    Note(reason, L"the database cannot be opened (" + FromUtf8(sqlite3_errstr(result)) + L")");
  }
  return db;
}

void CloseKeeping(OpenDatabase& db, std::wstring* reason) {
  if (!db.Close()) Note(reason, L"the changed database could not be saved");
}

// Runs the connection's setup; false, with the reason, when it failed.
bool SetUp(sqlite3* db, const ConnectionSetup& setup, std::wstring* reason) {
  if (!setup) return true;
  std::string error;
  const int result = setup(db, &error);
  if (result == SQLITE_OK) return true;
  const int code = result & 0xFF;
  Note(reason, code == SQLITE_BUSY || code == SQLITE_LOCKED
                   ? std::wstring(kLocked)
                   : L"the database could not be prepared (" + FromUtf8(error.empty() ? sqlite3_errstr(result) : error.c_str()) + L")");
  return false;
}

}  // namespace

std::wstring FormatRow(const wchar_t* format, const std::vector<std::string_view>& columns) {
  std::wstring out;
  std::size_t next = 0;
  for (const wchar_t* c = format; *c; ++c) {
    if (c[0] == L'%' && c[1] == L's') {
      if (next < columns.size()) AppendColumnText(columns[next++], &out);
      ++c;
    } else {
      out.push_back(*c);
    }
  }
  return out;
}

bool ListDatabaseRows(const Ports& ports, const std::wstring& path, const std::vector<RowQuery>& queries,
                      std::vector<std::wstring>* rows, std::wstring* reason, const ConnectionSetup& setup) {
  reason->clear();
  std::unique_ptr<OpenDatabase> db = OpenExisting(ports, path, reason);
  if (!db) return reason->empty();
  if (!SetUp(db->Handle(), setup, reason)) {
    CloseKeeping(*db, reason);
    return false;
  }
  for (const RowQuery& query : queries) {
    Statement stmt(db->Handle(), query.sql.c_str());
    if (!stmt.Prepared()) {
      if (!OtherSchema(stmt.PrepareResult(), db->Handle()))
        Note(reason, Explain(stmt.PrepareResult(), db->Handle(), L"a query could not be made"));
      continue;
    }
    int step;
    std::vector<std::string_view> columns;
    while ((step = sqlite3_step(stmt.get())) == SQLITE_ROW) rows->push_back(Display(stmt.get(), query, &columns));
    if (step != SQLITE_DONE) Note(reason, Explain(step, db->Handle(), L"a query failed"));
  }
  CloseKeeping(*db, reason);
  return reason->empty();
}

bool CleanDatabase(const Ports& ports, const std::wstring& path, const std::vector<CleanChange>& changes, std::wstring* reason,
                   const ConnectionSetup& setup) {
  reason->clear();
  std::unique_ptr<OpenDatabase> db = OpenExisting(ports, path, reason, /*for_changes=*/true);
  if (!db) return reason->empty();
  // Before the transaction: a setup that fails leaves the database as it was.
  if (!SetUp(db->Handle(), setup, reason)) {
    CloseKeeping(*db, reason);
    return false;
  }
  // Deleting most of a large history touches pages of every index in turn: with SQLite's
  // small default cache the changed pages spill to the journal and are read back again and
  // again. A cache that holds the changed pages writes each of them once.
  sqlite3_exec(db->Handle(), kCleaningCache, nullptr, nullptr, nullptr);
  // The changes go in one transaction: each statement on its own would be a transaction of
  // its own, with its own journal and two waits for the disk.
  const bool in_transaction = sqlite3_exec(db->Handle(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  bool changed = false;
  for (const CleanChange& change : changes) {
    bool ran = false;
    for (const std::string& sql : change) {
      Statement stmt(db->Handle(), sql.c_str());
      if (!stmt.Prepared()) {
        if (!OtherSchema(stmt.PrepareResult(), db->Handle()))
          Note(reason, Explain(stmt.PrepareResult(), db->Handle(), L"a change could not be made"));
        continue;
      }
      Note(reason, Explain(sqlite3_step(stmt.get()), db->Handle(), L"a change failed"));
      ran = true;
      break;  // the first alternative that prepares is the one for this schema
    }
    changed = changed || ran;
  }
  // A failed statement may have ended the transaction already (SQLite rolls back on some
  // errors); what is still open and cannot be committed is rolled back and told.
  if (in_transaction && sqlite3_get_autocommit(db->Handle()) == 0) {
    const int committed = sqlite3_exec(db->Handle(), "COMMIT", nullptr, nullptr, nullptr);
    if (committed != SQLITE_OK) {
      Note(reason, Explain(committed, db->Handle(), L"the changes could not be saved"));
      sqlite3_exec(db->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
      changed = false;
    }
  }
  // One VACUUM once every change has run: the free pages go, and with them what the deleted
  // rows left in them. Each VACUUM rewrites the whole database.
  if (changed) sqlite3_exec(db->Handle(), "VACUUM", nullptr, nullptr, nullptr);
  CloseKeeping(*db, reason);
  return reason->empty();
}

}  // namespace orvane
