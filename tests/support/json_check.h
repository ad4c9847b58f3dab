#pragma once
// A strict little JSON reader for tests: checks a document is well formed and gives access
// to what it holds.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvane_test {

struct Json {
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  bool boolean = false;
  double number = 0;
  std::string text;  // UTF-8
  std::vector<Json> items;
  std::map<std::string, Json> fields;
  const Json& operator[](const std::string& key) const { return fields.at(key); }
  const Json& operator[](std::size_t i) const { return items.at(i); }
};

// False (with the offset of the fault in error) when text is not exactly one JSON value.
bool ParseJson(const std::string& text, Json* out, std::string* error);

}  // namespace orvane_test
