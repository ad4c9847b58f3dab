#pragma once
// The cookie cleaners' statements when some hosts' cookies are to stay. The kept hosts go into
// temporary tables of the connection (its temp store, never the browser's file), and the same
// SELECT and DELETE skip the rows of those hosts and their subdomains. The statements are the
// same size for a list of any length: SQLite limits how many values and how deep an
// expression one statement may hold, so the hosts cannot be spelled out in the statement.
#include <string>
#include <vector>

#include "cleaners/profile_database.h"

namespace orvane {

// `sql` (one statement without a WHERE clause) limited to the rows whose `host_column` is no
// kept host nor a subdomain of one; it reads the tables KeptHostsSetup fills.
std::string ExceptKeptHosts(const std::string& sql, const char* host_column);

// Fills the temporary tables of the kept hosts (normalized, as the keep list holds them) on
// the connection, in one transaction.
ConnectionSetup KeptHostsSetup(std::vector<std::wstring> hosts);

}  // namespace orvane
