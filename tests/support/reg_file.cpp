/*
 * Parses .reg text into a RegFile of keys and values, and writes such a file into a registry port.
 * ParseRegFile decodes the bytes by their byte-order mark and joins hex lists continued over
 * lines. It then reads a header, key lines and value lines, handing each right-hand side to
 * ParseValueData. ApplyRegFile creates keys and sets or deletes values. DeleteKeyTree removes a
 * key with everything under it.
 */
#include "support/reg_file.h"

#include <cwctype>

#include "base/utf16.h"

namespace orvane {
namespace {

struct RootPrefix {
  const wchar_t* name;
  RegKeyHandle root;
};
// Both the long and the short spelling of each root are accepted, compared exactly and
// case-sensitively.
constexpr RootPrefix kRoots[] = {
    {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine}, {L"HKLM", kHkeyLocalMachine},
    {L"HKEY_CURRENT_USER", kHkeyCurrentUser},   {L"HKCU", kHkeyCurrentUser},
    {L"HKEY_CLASSES_ROOT", kHkeyClassesRoot},   {L"HKCR", kHkeyClassesRoot},
    {L"HKEY_USERS", kHkeyUsers},                {L"HKU", kHkeyUsers},
};

std::wstring Trim(const std::wstring& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The part before the first backslash must be a root name: HKCU\Software\X gives the current-user
// root and Software\X, and a bare HKCU gives an empty path.
bool SplitRoot(const std::wstring& full, RegKeyHandle* root, std::wstring* path) {
  std::size_t slash = full.find(L'\\');
  std::wstring head = full.substr(0, slash);
  for (const auto& r : kRoots) {
    if (head == r.name) {
      *root = r.root;
      *path = slash == std::wstring::npos ? L"" : full.substr(slash + 1);
      return true;
    }
  }
  return false;
}

// Reads a quoted string starting at s[i] == '"'; regedit escapes only \\ and \".
bool ReadQuoted(const std::wstring& s, std::size_t& i, std::wstring* out) {
  if (i >= s.size() || s[i] != L'"') return false;
  ++i;
  out->clear();
  while (i < s.size()) {
    wchar_t c = s[i++];
    if (c == L'"') return true;
    // Besides backslash and quote, \n, \r and \0 are read as newline, carriage return and NUL, and
    // any other escaped character is kept as itself; on success i is left just past the closing
    // quote.
    if (c == L'\\' && i < s.size()) {
      wchar_t n = s[i++];
      if (n == L'n') out->push_back(L'\n');
      else if (n == L'r') out->push_back(L'\r');
      else if (n == L'0') out->push_back(L'\0');
      else out->push_back(n);
      continue;
    }
    out->push_back(c);
  }
  return false;
}

// Splits on commas and blanks, and each token must be one or two hex digits: "0a, ff,1" gives 0x0a
// 0xff 0x01, a token like "abc" fails, and empty text gives no bytes.
bool ParseHexBytes(const std::wstring& text, std::vector<std::uint8_t>* out) {
  out->clear();
  std::wstring digits;
  for (wchar_t c : text) {
    if (c == L',' || std::iswspace(c)) {
      if (!digits.empty()) {
        if (digits.size() > 2) return false;
        out->push_back(static_cast<std::uint8_t>(std::wcstoul(digits.c_str(), nullptr, 16)));
        digits.clear();
      }
      continue;
    }
    if (!std::iswxdigit(c)) return false;
    digits.push_back(c);
  }
  if (!digits.empty()) {
    if (digits.size() > 2) return false;
    out->push_back(static_cast<std::uint8_t>(std::wcstoul(digits.c_str(), nullptr, 16)));
  }
  return true;
}

// REGEDIT4 stores hex(2)/hex(7) strings as single bytes; the registry holds UTF-16LE.
std::vector<std::uint8_t> WidenAnsi(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> wide;
  for (std::uint8_t b : bytes) {
    // Each byte becomes a UTF-16LE unit with a zero high byte: 0x41 turns into 0x41 0x00.
    wide.push_back(b);
    wide.push_back(0);
  }
  return wide;
}

bool ParseValueData(const std::wstring& rhs, bool ansi, RegFileValue* v) {
  // A lone minus asks for the value to be deleted; type and data are left unset.
  if (rhs == L"-") {
    v->remove = true;
    return true;
  }
  if (!rhs.empty() && rhs[0] == L'"') {
    std::size_t i = 0;
    std::wstring text;
    if (!ReadQuoted(rhs, i, &text) || !Trim(rhs.substr(i)).empty()) return false;
    v->type = kRegSz;
    v->data = EncodeUtf16le(text, true);
    return true;
  }
  if (rhs.compare(0, 6, L"dword:") == 0) {
    std::wstring hex = Trim(rhs.substr(6));
    // One to eight hex digits fit 32 bits; the bytes are stored little-endian, so dword:00000102
    // gives 02 01 00 00.
    if (hex.empty() || hex.size() > 8) return false;
    for (wchar_t c : hex)
      if (!std::iswxdigit(c)) return false;
    std::uint32_t n = static_cast<std::uint32_t>(std::wcstoul(hex.c_str(), nullptr, 16));
    v->type = kRegDword;
    v->data = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
    return true;
  }
  if (rhs.compare(0, 4, L"hex:") == 0) {
    v->type = kRegBinary;
    return ParseHexBytes(rhs.substr(4), &v->data);
  }
  if (rhs.compare(0, 4, L"hex(") == 0) {
    std::size_t close = rhs.find(L"):", 4);
    if (close == std::wstring::npos) return false;
    std::wstring type_hex = rhs.substr(4, close - 4);
    // Types are 32-bit: a longer number would be cut to some other type.
    if (type_hex.empty() || type_hex.size() > 8) return false;
    for (wchar_t c : type_hex)
      if (!std::iswxdigit(c)) return false;
    v->type = static_cast<std::uint32_t>(std::wcstoul(type_hex.c_str(), nullptr, 16));
    if (!ParseHexBytes(rhs.substr(close + 2), &v->data)) return false;
    // Only REGEDIT4 files hold these two string types as single bytes, so only they are widened;
    // other hex(n) types, and all data in version 5.00 files, keep the bytes as written.
    if (ansi && (v->type == kRegExpandSz || v->type == kRegMultiSz)) v->data = WidenAnsi(v->data);
    return true;
  }
  return false;
}

// True when the line is a value whose data is a hex list ending in a backslash: only such a
// list goes on on the next line, so no key name or string is put together across lines.
bool ContinuesHexList(const std::wstring& line) {
  if (line.empty() || line.back() != L'\\') return false;
  std::size_t i = 0;
  while (i < line.size() && std::iswspace(line[i])) ++i;
  std::wstring name;
  if (i < line.size() && line[i] == L'@') ++i;
  else if (!ReadQuoted(line, i, &name)) return false;
  while (i < line.size() && std::iswspace(line[i])) ++i;
  if (i >= line.size() || line[i] != L'=') return false;
  ++i;
  while (i < line.size() && std::iswspace(line[i])) ++i;
  return line.compare(i, 3, L"hex") == 0;
}

std::wstring DecodeFile(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return DecodeUtf16le(bytes.data() + 2, bytes.size() - 2);
  // A UTF-8 byte-order mark is skipped; text with no mark is read as UTF-8.
  std::size_t skip = (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ? 3 : 0;
  return FromUtf8(std::string(bytes.begin() + skip, bytes.end()));
}

}  // namespace

bool ParseRegFile(const std::vector<std::uint8_t>& bytes, RegFile* out, std::wstring* error) {
  std::wstring text = DecodeFile(bytes);
  // Logical lines: a trailing backslash continues a hex list on the next line.
  std::vector<std::pair<std::wstring, int>> lines;
  std::wstring current;
  int line_no = 0, start_no = 1;
  std::size_t pos = 0;
  // Running up to size() inclusive lets the text after the last newline, even when empty, form a
  // line; pos is then set past the end to stop.
  while (pos <= text.size()) {
    std::size_t nl = text.find(L'\n', pos);
    std::wstring raw = text.substr(pos, nl == std::wstring::npos ? std::wstring::npos : nl - pos);
    pos = nl == std::wstring::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    if (!raw.empty() && raw.back() == L'\r') raw.pop_back();
    if (current.empty()) start_no = line_no;
    std::wstring joined = current + (current.empty() ? raw : Trim(raw));
    if (ContinuesHexList(joined)) {
      joined.pop_back();
      current = joined;
      continue;
    }
    current = joined;
    lines.emplace_back(current, start_no);
    current.clear();
  }

  bool header_seen = false, ansi = false;
  RegFileKey* key = nullptr;
  auto fail = [&](int n, const std::wstring& why) {
    if (error) *error = L"line " + std::to_wstring(n) + L": " + why;
    return false;
  };
  for (const auto& [raw, n] : lines) {
    std::wstring line = Trim(raw);
    if (line.empty() || line[0] == L';') continue;
    if (!header_seen) {
      // The first line that is not blank or a comment must be one of the two headers; REGEDIT4
      // marks single-byte string data.
      if (line == L"Windows Registry Editor Version 5.00") ansi = false;
      else if (line == L"REGEDIT4") ansi = true;
      else return fail(n, L"not a registry file (missing header)");
      header_seen = true;
      continue;
    }
    if (line[0] == L'[') {
      if (line.back() != L']') return fail(n, L"unclosed key name");
      std::wstring name = line.substr(1, line.size() - 2);
      RegFileKey k;
      // A leading minus, as in [-HKCU\X], asks for the whole key tree to be removed.
      if (!name.empty() && name[0] == L'-') {
        k.remove = true;
        name.erase(0, 1);
      }
      if (!SplitRoot(name, &k.root, &k.path)) return fail(n, L"unknown root key in " + name);
      out->keys.push_back(std::move(k));
      // key points into out->keys and is reset after every push_back, so growth of the vector
      // never leaves it stale.
      key = &out->keys.back();
      continue;
    }
    if (key == nullptr) return fail(n, L"value outside a key");
    RegFileValue v;
    std::size_t i = 0;
    if (line[0] == L'@') {
      i = 1;
    } else if (!ReadQuoted(line, i, &v.name)) {
      return fail(n, L"bad value name");
    }
    while (i < line.size() && std::iswspace(line[i])) ++i;
    if (i >= line.size() || line[i] != L'=') return fail(n, L"missing '='");
    if (!ParseValueData(Trim(line.substr(i + 1)), ansi, &v)) return fail(n, L"bad value data");
    key->values.push_back(std::move(v));
  }
  if (!header_seen) return fail(1, L"empty file");
  return true;
}

void DeleteKeyTree(RegistryPort& reg, RegKeyHandle root, const std::wstring& path) {
  RegKeyHandle h = 0;
  if (reg.OpenKey(root, path, RegAccess::ReadWrite, &h) == kOk) {
    std::vector<std::wstring> children;
    std::wstring name;
    // Child names are all gathered, and the handle closed, before any child is deleted, so the
    // index walk runs over an unchanged key; each name is read with a limit of 256.
    for (std::uint32_t i = 0; reg.EnumKey(h, i, 256, &name) == kOk; ++i) children.push_back(name);
    reg.CloseKey(h);
    for (const auto& child : children) DeleteKeyTree(reg, root, path + L"\\" + child);
  }
  // The key itself goes after its subtree, and deleting it is tried even when it could not be
  // opened.
  reg.DeleteKey(root, path);
}

void ApplyRegFile(RegistryPort& reg, const RegFile& file) {
  for (const auto& k : file.keys) {
    if (k.remove) {
      DeleteKeyTree(reg, k.root, k.path);
      continue;
    }
    RegKeyHandle h = 0;
    // When CreateKey fails, that key's values are skipped and the rest of the file is still
    // applied.
    if (reg.CreateKey(k.root, k.path, &h) != kOk) continue;
    for (const auto& v : k.values) {
      if (v.remove) reg.DeleteValue(h, v.name);
      else reg.SetValue(h, v.name, v.type, v.data);
    }
    reg.CloseKey(h);
  }
}

}  // namespace orvane
