/*
 * Pulls the profile folder names out of a Local State text with a small JSON reader. The reader
 * checks the whole document while walking only the path profile.info_cache. LocalStateProfileNames
 * nests three Object calls, one per level, and every value it does not want goes through
 * SkipValue, so a malformation anywhere rejects all names. JsonReader keeps one cursor and a
 * failed flag, and each helper advances pos_ past what it consumed. Names that come out are
 * filtered by IsSafeProfileFolderName, which also refuses device names through IsDeviceName.
 */
#include "cleaners/chrome/local_state.h"

#include "base/text.h"
#include "base/utf16.h"

namespace orvane {
namespace {

constexpr int kMaxDepth = 64;  // Local State nests a few levels; deeper input is refused
constexpr std::size_t kMaxNameChars = 100;

// A strict reader of just enough JSON to walk objects and skip everything else.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  bool Failed() const { return failed_; }
  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }

  // Calls member(key) for every member of the object that starts here; the callback must
  // read or skip the member's value. False when the input is no object or is malformed.
  template <class Member>
  bool Object(int depth, Member member) {
    // depth counts nesting: each nested object or array passes depth + 1, so input nested deeper
    // than kMaxDepth fails instead of recursing further.
    if (depth > kMaxDepth) return Fail();
    SkipBlanks();
    if (!Take('{')) return Fail();
    SkipBlanks();
    if (Take('}')) return true;
    for (;;) {
      std::string key;
      SkipBlanks();
      if (!String(&key)) return Fail();
      SkipBlanks();
      if (!Take(':')) return Fail();
      // failed_ is checked as well as the callback's result, so a failure recorded deeper inside
      // the callback still ends this object.
      if (!member(key) || failed_) return Fail();
      SkipBlanks();
      if (Take('}')) return true;
      if (!Take(',')) return Fail();
    }
  }

  bool IsObjectNext() {
    SkipBlanks();
    return pos_ < text_.size() && text_[pos_] == '{';
  }

  bool SkipValue(int depth) {
    if (depth > kMaxDepth) return Fail();
    SkipBlanks();
    if (pos_ >= text_.size()) return Fail();
    const char c = text_[pos_];
    // Members of a nested object are skipped one level deeper, whatever their keys.
    if (c == '{') return Object(depth, [&](const std::string&) { return SkipValue(depth + 1); });
    if (c == '[') return Array(depth);
    if (c == '"') return String(nullptr);
    if (c == '-' || (c >= '0' && c <= '9')) return Number();
    // Literals are matched by prefix; substr clamps at the end of the text, so a truncated word
    // simply fails to match.
    for (std::string_view word : {"true", "false", "null"})
      if (text_.substr(pos_, word.size()) == word) {
        pos_ += word.size();
        return true;
      }
    return Fail();
  }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }
  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Array(int depth) {
    // Array is reached only from SkipValue after it saw '[' at pos_, so this Take consumes that
    // bracket.
    Take('[');
    SkipBlanks();
    if (Take(']')) return true;
    for (;;) {
      if (!SkipValue(depth + 1)) return Fail();
      SkipBlanks();
      if (Take(']')) return true;
      if (!Take(',')) return Fail();
    }
  }
  bool Number() {
    const std::size_t start = pos_;
    Take('-');
    std::size_t digits = 0;
    // Consumes the longest run of digits, dots, exponent letters and signs without checking their
    // order. A lone minus with nothing from that set after it fails.
    while (pos_ < text_.size() && ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.' ||
                                   text_[pos_] == 'e' || text_[pos_] == 'E' || text_[pos_] == '+' || text_[pos_] == '-')) {
      ++pos_;
      ++digits;
    }
    return digits > 0 && pos_ > start ? true : Fail();
  }
  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool Hex4(unsigned* out) {
    // pos_ never exceeds text_.size(), so the subtraction cannot wrap; fewer than four characters
    // left fails.
    if (text_.size() - pos_ < 4) return false;
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = Hex(text_[pos_ + i]);
      if (h < 0) return false;
      v = v * 16 + static_cast<unsigned>(h);
    }
    pos_ += 4;
    *out = v;
    return true;
  }
  // Encodes a code point as 1 to 4 UTF-8 bytes: U+00E9 is below 0x800 and gives 0xC3 0xA9.
  static void AppendUtf8(unsigned cp, std::string* out) {
    if (cp < 0x80) {
      out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  // A string, its escapes decoded to UTF-8 into `out` (null: skipped). A lone surrogate or a
  // raw control character makes the input malformed.
  bool String(std::string* out) {
    if (!Take('"')) return false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      // A raw byte below 0x20 inside a string is malformed. Other bytes, including UTF-8
      // sequences, are copied unchanged.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        if (out) out->push_back(c);
        continue;
      }
      if (pos_ >= text_.size()) return false;
      const char e = text_[pos_++];
      char plain = 0;
      switch (e) {
        case '"': plain = '"'; break;
        case '\\': plain = '\\'; break;
        case '/': plain = '/'; break;
        case 'b': plain = '\b'; break;
        case 'f': plain = '\f'; break;
        case 'n': plain = '\n'; break;
        case 'r': plain = '\r'; break;
        case 't': plain = '\t'; break;
        case 'u': {
          unsigned cp = 0;
          if (!Hex4(&cp)) return false;
          // A low surrogate without a high one before it is malformed.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(&low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          if (out) AppendUtf8(cp, out);
          continue;
        }
        default:
          return false;
      }
      if (out) out->push_back(plain);
    }
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

bool IsDeviceName(const std::wstring& name) {
  // Only the part before the first dot counts, uppercased and with trailing blanks removed, so
  // "com1.txt" and "NUL " are both device names.
  std::wstring stem = ToUpper(name.substr(0, name.find(L'.')));
  while (!stem.empty() && stem.back() == L' ') stem.pop_back();
  for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
    if (stem == device) return true;
  return stem.size() == 4 && (StartsWith(stem, L"COM") || StartsWith(stem, L"LPT")) && stem[3] >= L'0' &&
         stem[3] <= L'9';
}

}  // namespace

bool IsSafeProfileFolderName(const std::wstring& name) {
  // The empty name and the two dot names are refused, as is any name longer than kMaxNameChars
  // (100).
  if (name.empty() || name.size() > kMaxNameChars || name == L"." || name == L"..") return false;
  for (wchar_t c : name)
    if (c < 32 || c == L'\\' || c == L'/' || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' ||
        c == L'>' || c == L'|' || c == 0x7F)
      return false;
  // Leading blanks, trailing blanks and trailing dots are refused: "Profile 1" passes, but
  // "Profile 1." does not.
  if (name.back() == L'.' || name.back() == L' ' || name.front() == L' ') return false;
  return !IsDeviceName(name);
}

std::vector<std::wstring> LocalStateProfileNames(std::string_view json) {
  if (json.size() > kMaxLocalStateBytes) return {};
  // A UTF-8 byte order mark at the start is dropped before parsing.
  if (json.size() >= 3 && json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);
  JsonReader reader(json);
  std::vector<std::wstring> names;
  auto add = [&names](const std::string& key) {
    // Once kMaxLocalStateProfiles names are held, further keys are still parsed and skipped, but
    // not added.
    if (names.size() >= kMaxLocalStateProfiles) return;
    const std::wstring name = FromUtf8(key);
    if (!IsSafeProfileFolderName(name)) return;
    for (const std::wstring& n : names)
      if (EqualsNoCase(n, name)) return;
    names.push_back(name);
  };
  const bool ok = reader.Object(0, [&](const std::string& key) {
    // Any top-level key other than profile, or a profile value that is not an object, is skipped
    // but still checked for well-formedness.
    if (key != "profile" || !reader.IsObjectNext()) return reader.SkipValue(1);
    return reader.Object(1, [&](const std::string& inner) {
      if (inner != "info_cache" || !reader.IsObjectNext()) return reader.SkipValue(2);
      return reader.Object(2, [&](const std::string& profile) {
        add(profile);
        // Each profile's own settings are skipped at depth 3; only the key is used.
        return reader.SkipValue(3);
      });
    });
  });
  // Text after the top-level object, or any failure on the way, discards every name.
  if (!ok || reader.Failed() || !reader.AtEnd()) return {};
  return names;
}

}  // namespace orvane
