/*
 * Checks that a string holds exactly one well-formed JSON value and builds a Json tree from it.
 * Reader moves one cursor i through the text, and each method leaves i just past what it accepted.
 * Value picks a case by the first non-blank character and recurses for arrays and objects. Fail
 * keeps only the first error with its offset, so outer levels that fail after an inner one keep
 * the inner message.
 */
#include "support/json_check.h"

namespace orvane_test {
namespace {

struct Reader {
  const std::string& s;
  std::size_t i = 0;
  std::string error;

  void Space() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
  }
  bool Fail(const char* why) {
    if (error.empty()) error = std::string(why) + " at " + std::to_string(i);
    return false;
  }
  bool Literal(const char* word) {
    std::string w(word);
    if (s.compare(i, w.size(), w) != 0) return Fail("bad literal");
    i += w.size();
    return true;
  }
  bool Str(std::string* out) {
    if (i >= s.size() || s[i] != '"') return Fail("expected string");
    ++i;
    while (i < s.size() && s[i] != '"') {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c < 0x20) return Fail("control character in string");
      if (c == '\\') {
        if (++i >= s.size()) return Fail("cut escape");
        char e = s[i];
        if (e == 'u') {
          // The four hex digits sit at i+1 through i+4, so i+4 must still be inside the text.
          if (i + 4 >= s.size()) return Fail("cut \\u");
          unsigned v = std::stoul(s.substr(i + 1, 4), nullptr, 16);
          if (v < 0x80) out->push_back(static_cast<char>(v));
          else out->append("?");
          i += 5;
          continue;
        }
        // The escape letter's position in from picks the character at the same position in to: n
        // is at index 5, giving a newline.
        const std::string from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
        std::size_t k = from.find(e);
        if (k == std::string::npos) return Fail("bad escape");
        out->push_back(to[k]);
        ++i;
        continue;
      }
      out->push_back(static_cast<char>(c));
      ++i;
    }
    if (i >= s.size()) return Fail("unterminated string");
    ++i;
    return true;
  }
  bool Value(Json* v) {
    Space();
    if (i >= s.size()) return Fail("unexpected end");
    char c = s[i];
    if (c == '{') {
      v->kind = Json::Object;
      ++i;
      Space();
      if (i < s.size() && s[i] == '}') return ++i, true;
      for (;;) {
        Space();
        std::string key;
        if (!Str(&key)) return false;
        Space();
        if (i >= s.size() || s[i] != ':') return Fail("expected ':'");
        ++i;
        // A repeated key fails instead of overwriting; the check comes before the nested value is
        // read, so each map entry is made only once.
        if (v->fields.count(key)) return Fail("duplicate key");
        if (!Value(&v->fields[key])) return false;
        Space();
        if (i < s.size() && s[i] == ',') { ++i; continue; }
        if (i < s.size() && s[i] == '}') return ++i, true;
        return Fail("expected ',' or '}'");
      }
    }
    if (c == '[') {
      v->kind = Json::Array;
      ++i;
      Space();
      if (i < s.size() && s[i] == ']') return ++i, true;
      for (;;) {
        // The slot is added before parsing, so after a failure a default Null item remains; out is
        // only meaningful when true is returned.
        v->items.emplace_back();
        if (!Value(&v->items.back())) return false;
        Space();
        if (i < s.size() && s[i] == ',') { ++i; continue; }
        if (i < s.size() && s[i] == ']') return ++i, true;
        return Fail("expected ',' or ']'");
      }
    }
    if (c == '"') {
      v->kind = Json::String;
      return Str(&v->text);
    }
    if (c == 't') { v->kind = Json::Bool; v->boolean = true; return Literal("true"); }
    if (c == 'f') { v->kind = Json::Bool; return Literal("false"); }
    // null leaves kind at its default, Null.
    if (c == 'n') return Literal("null");
    std::size_t start = i;
    if (s[i] == '-') ++i;
    while (i < s.size() && (isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == 'e' || s[i] == 'E' || s[i] == '+' || s[i] == '-')) ++i;
    if (start == i) return Fail("unexpected character");
    v->kind = Json::Number;
    v->number = std::stod(s.substr(start, i - start));
    return true;
  }
};

}  // namespace

bool ParseJson(const std::string& text, Json* out, std::string* error) {
  Reader r{text};
  bool ok = r.Value(out);
  if (ok) {
    r.Space();
    // Trailing blanks are allowed; anything else after the value fails.
    if (r.i != text.size()) ok = r.Fail("text after the value");
  }
  if (!ok && error) *error = r.error;
  return ok;
}

}  // namespace orvane_test
