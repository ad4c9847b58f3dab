#include "cleaners/kept_cookies.h"

#include "base/utf16.h"

namespace orvane {

std::string ExceptKeptHosts(const std::string& sql, const char* host_column, std::size_t count) {
  if (count == 0) return sql;
  // The host itself, with or without the leading dot of a domain cookie, or any name that
  // ends in "." + host: the last length + 1 characters decide, so "badexample.org" is no
  // subdomain of "example.org".
  const std::string host = std::string("lower(coalesce(") + host_column + ", ''))";  // a NULL host goes
  std::string condition;
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string p = "?" + std::to_string(i);
    if (!condition.empty()) condition += " OR ";
    condition += "(" + host + " = " + p + " OR substr(" + host + ", -length(" + p + ") - 1) = '.' || " + p + ")";
  }
  return sql + " WHERE NOT (" + condition + ")";
}

StatementParameters KeptHostParameters(const std::vector<std::wstring>& hosts) {
  StatementParameters parameters;
  for (const std::wstring& host : hosts) parameters.push_back(ToUtf8(host));
  return parameters;
}

}  // namespace orvane
