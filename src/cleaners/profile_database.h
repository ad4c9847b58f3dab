#pragma once
// The database steps shared by the Firefox and Chrome cleaners: open a profile database,
// list rows as display texts, or run the statements of a clean, each change followed by
// VACUUM so that removed rows do not linger in free pages.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports.h"

struct sqlite3;

namespace orvane {

// One SELECT and how a row is shown: every "%s" of the format takes the text of the next
// column named in `columns` (a NULL column shows as empty text).
struct RowQuery {
  std::string sql;
  const wchar_t* format;
  std::vector<int> columns;
};

// One change of a clean. Its statements are alternatives for different schemas: the first
// one that prepares runs, the others do not. A change none of whose statements prepares
// (its table does not exist in this database) is skipped.
using CleanChange = std::vector<std::string>;

// A database that had to be left alone, and why, for the user.
struct SkippedDatabase {
  std::wstring path;
  std::wstring reason;
  std::wstring source;  // which browser and profile, as "<browser>, profile <name>"; may be empty
};

// Work on a fresh connection before its statements run, such as filling the temporary tables
// they read. Returns SQLite's result code; on a failure, *error takes SQLite's message, and the
// statements do not run.
using ConnectionSetup = std::function<int(sqlite3* db, std::string* error)>;

// How a row is shown: every "%s" of the format takes the UTF-8 text of the next column (empty
// for NULL); a "%s" past the last column shows nothing.
std::wstring FormatRow(const wchar_t* format, const std::vector<std::string_view>& columns);

// Appends one display text per row of every query, in order.
// A file that does not exist lists nothing and is not created. A query whose table or column
// this database does not have lists nothing. False, with the reason, when the database could
// not be read (locked by a running browser, damaged) or a query failed otherwise; the queries
// that could run still contribute their rows.
bool ListDatabaseRows(const Ports& ports, const std::wstring& path, const std::vector<RowQuery>& queries,
                      std::vector<std::wstring>* rows, std::wstring* reason, const ConnectionSetup& setup = {});

// Runs the changes in order, each prepared, stepped once and finalized; then, when any of them
// ran, one "VACUUM". False, with the reason, when some change could not be made: a statement
// that fails for any other reason than a table or column this database does not have is such
// a change.
bool CleanDatabase(const Ports& ports, const std::wstring& path, const std::vector<CleanChange>& changes, std::wstring* reason,
                   const ConnectionSetup& setup = {});

}  // namespace orvane
