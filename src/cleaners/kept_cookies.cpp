#include "cleaners/kept_cookies.h"

#include <sqlite3.h>

#include "base/utf16.h"
#include "cleaners/sqlite_statement.h"

namespace orvane {
namespace {

// A cookie of host H belongs to kept host K when "." + H ends with "." + K: H is K, K with the
// leading dot of a domain cookie, or a subdomain of K ("badexample.org" is none of
// "example.org"). So the table holds "." + K, and the lengths of those texts say which
// endings of "." + H to look up.
const char kCreate[] =
    "DROP TABLE IF EXISTS temp.orvane_kept_hosts;"
    "DROP TABLE IF EXISTS temp.orvane_kept_lengths;"
    "CREATE TEMP TABLE orvane_kept_hosts (dotted TEXT PRIMARY KEY) WITHOUT ROWID;"
    "CREATE TEMP TABLE orvane_kept_lengths (length INTEGER PRIMARY KEY);";
const char kInsert[] = "INSERT OR IGNORE INTO temp.orvane_kept_hosts VALUES ('.' || ?1)";
const char kLengths[] =
    "INSERT OR IGNORE INTO temp.orvane_kept_lengths SELECT length(dotted) FROM temp.orvane_kept_hosts";

int Fill(sqlite3* db, const std::vector<std::wstring>& hosts) {
  int result = sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return result;
  Statement insert(db, kInsert);
  if (!insert.Prepared()) return insert.PrepareResult();
  for (const std::wstring& host : hosts) {
    const std::string text = ToUtf8(host);
    result = sqlite3_bind_text(insert.get(), 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (result != SQLITE_OK) return result;
    result = sqlite3_step(insert.get());
    if (result != SQLITE_DONE) return result;
    sqlite3_reset(insert.get());
  }
  return sqlite3_exec(db, kLengths, nullptr, nullptr, nullptr);
}

}  // namespace

std::string ExceptKeptHosts(const std::string& sql, const char* host_column) {
  // lower(): hosts are ASCII names and the list holds them in lower case; a NULL host is kept
  // by no host.
  const std::string dotted = std::string("'.' || lower(coalesce(") + host_column + ", ''))";
  return sql +
         " WHERE NOT EXISTS (SELECT 1 FROM temp.orvane_kept_lengths AS l, temp.orvane_kept_hosts AS k"
         " WHERE k.dotted = substr(" + dotted + ", -l.length))";
}

ConnectionSetup KeptHostsSetup(std::vector<std::wstring> hosts) {
  return [hosts = std::move(hosts)](sqlite3* db, std::string* error) {
    // The temporary tables stay in memory: a temporary file would be made in the user's temp
    // folder, which the user's programs can reach, and this process may be elevated.
    int result = sqlite3_exec(db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    // A savepoint is a transaction of its own outside one and a part of the caller's inside.
    if (result == SQLITE_OK) result = sqlite3_exec(db, "SAVEPOINT orvane_kept_hosts", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) result = Fill(db, hosts);
    if (result != SQLITE_OK) {
      *error = sqlite3_errmsg(db);  // before the rollback replaces it
      sqlite3_exec(db, "ROLLBACK TO orvane_kept_hosts", nullptr, nullptr, nullptr);
      sqlite3_exec(db, "RELEASE orvane_kept_hosts", nullptr, nullptr, nullptr);
      return result;
    }
    result = sqlite3_exec(db, "RELEASE orvane_kept_hosts", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) *error = sqlite3_errmsg(db);
    return result;
  };
}

}  // namespace orvane
