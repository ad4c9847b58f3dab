#pragma once
// The cookie cleaners' statements when some hosts' cookies are to stay: the same SELECT and
// DELETE with the rows of the kept hosts excluded, the hosts bound as parameters.
#include <string>
#include <vector>

#include "cleaners/profile_database.h"

namespace orvane {

// `sql` (one statement without a WHERE clause) limited to the rows whose `host_column` is
// no kept host nor a subdomain of one, for `count` hosts bound as ?1 to ?count. `sql` itself
// when count is 0.
std::string ExceptKeptHosts(const std::string& sql, const char* host_column, std::size_t count);

// The normalized hosts, as UTF-8 statement parameters.
StatementParameters KeptHostParameters(const std::vector<std::wstring>& hosts);

}  // namespace orvane
