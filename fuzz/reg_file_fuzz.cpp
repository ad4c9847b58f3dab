// The .reg reader that seeds the test registries. The input is a file's bytes.
//  - It yields nothing it did not see: every key path is in the text, every value name and
//    quoted string is a quoted string of the text, every type is written there.
//  - What it yields, written out again as a .reg file, reads back the same.
//  - A refusal names a line of the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <set>

#include "base/utf16.h"
#include "fuzz_support.h"
#include "support/reg_file.h"

namespace {
using namespace orvane;
using orvane_fuzz::Contains;

std::wstring DecodeLikeTheReader(const std::uint8_t* data, std::size_t size) {
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) return DecodeUtf16le(data + 2, size - 2);
  std::size_t skip = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
  return FromUtf8(std::string(data + skip, data + size));
}

// True when some quoted string of the text reads as `s` under regedit's escapes ("\n", "\r"
// and "\0" for those characters, a backslash before any other character for that character).
bool QuotedIn(const std::wstring& text, const std::wstring& s) {
  for (std::size_t start = text.find(L'"'); start != std::wstring::npos; start = text.find(L'"', start + 1)) {
    std::size_t i = start + 1, matched = 0;
    while (i < text.size()) {
      wchar_t c = text[i++];
      if (c == L'"') {
        if (matched == s.size()) return true;
        break;
      }
      if (c == L'\\' && i < text.size()) {
        wchar_t n = text[i++];
        c = n == L'n' ? L'\n' : n == L'r' ? L'\r' : n == L'0' ? L'\0' : n;
      }
      if (matched == s.size() || s[matched] != c) break;
      ++matched;
    }
  }
  return false;
}

// The escapes the writer uses.
std::wstring Escaped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    switch (c) {
      case L'\\': out += L"\\\\"; break;
      case L'"': out += L"\\\""; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\0': out += L"\\0"; break;
      default: out += c;
    }
  }
  return out;
}

const wchar_t* RootName(RegKeyHandle root) {
  if (root == kHkeyLocalMachine) return L"HKEY_LOCAL_MACHINE";
  if (root == kHkeyCurrentUser) return L"HKEY_CURRENT_USER";
  if (root == kHkeyClassesRoot) return L"HKEY_CLASSES_ROOT";
  if (root == kHkeyUsers) return L"HKEY_USERS";
  return nullptr;
}

std::wstring Hex(std::uint32_t n, int width) {
  wchar_t buffer[16];
  std::swprintf(buffer, 16, L"%0*x", width, n);
  return buffer;
}

std::wstring HexList(const std::vector<std::uint8_t>& bytes) {
  std::wstring out;
  for (std::size_t i = 0; i < bytes.size(); ++i) out += (i ? L"," : L"") + Hex(bytes[i], 2);
  return out;
}

// The value's data in the notation regedit would choose.
std::wstring DataText(const RegFileValue& v) {
  if (v.type == kRegSz && v.data.size() >= 2 && v.data.size() % 2 == 0 && v.data[v.data.size() - 1] == 0 &&
      v.data[v.data.size() - 2] == 0) {
    std::wstring text = DecodeUtf16le(v.data.data(), v.data.size() - 2);
    if (EncodeUtf16le(text, true) == v.data) return L"\"" + Escaped(text) + L"\"";
  }
  if (v.type == kRegDword && v.data.size() == 4)
    return L"dword:" + Hex(v.data[0] | v.data[1] << 8 | v.data[2] << 16 | static_cast<std::uint32_t>(v.data[3]) << 24, 8);
  if (v.type == kRegBinary) return L"hex:" + HexList(v.data);
  return L"hex(" + Hex(v.type, 1) + L"):" + HexList(v.data);
}

std::vector<std::uint8_t> Written(const RegFile& file) {
  std::wstring text = L"Windows Registry Editor Version 5.00\r\n";
  for (const RegFileKey& k : file.keys) {
    text += L"\r\n[";
    if (k.remove) text += L"-";
    text += RootName(k.root);
    if (!k.path.empty()) text += L"\\" + k.path;
    text += L"]\r\n";
    for (const RegFileValue& v : k.values) {
      text += v.name.empty() ? L"@" : L"\"" + Escaped(v.name) + L"\"";
      text += L"=" + (v.remove ? L"-" : DataText(v)) + L"\r\n";
    }
  }
  std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
  AppendUtf16le(text, bytes);
  return bytes;
}

bool SameFile(const RegFile& a, const RegFile& b) {
  if (a.keys.size() != b.keys.size()) return false;
  for (std::size_t i = 0; i < a.keys.size(); ++i) {
    const RegFileKey &x = a.keys[i], &y = b.keys[i];
    if (x.root != y.root || x.path != y.path || x.remove != y.remove || x.values.size() != y.values.size()) return false;
    for (std::size_t j = 0; j < x.values.size(); ++j) {
      const RegFileValue &v = x.values[j], &w = y.values[j];
      if (v.name != w.name || v.remove != w.remove) return false;
      if (!v.remove && (v.type != w.type || v.data != w.data)) return false;
    }
  }
  return true;
}

// The types written as "hex(<digits>):" in the text, as lower-case digits without leading
// zeros, whatever their size.
std::set<std::wstring> HexTypesIn(const std::wstring& text) {
  std::set<std::wstring> types;
  for (std::size_t at = text.find(L"hex("); at != std::wstring::npos; at = text.find(L"hex(", at + 1)) {
    std::size_t close = text.find(L')', at + 4);
    if (close == std::wstring::npos) break;
    std::wstring digits;
    for (std::size_t i = at + 4; i < close; ++i) digits += static_cast<wchar_t>(std::towlower(text[i]));
    while (digits.size() > 1 && digits[0] == L'0') digits.erase(0, 1);
    types.insert(digits);
  }
  return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const std::wstring text = DecodeLikeTheReader(data, size);
  RegFile file;
  std::wstring error;
  if (!ParseRegFile(bytes, &file, &error)) {
    FUZZ_CHECK(error.compare(0, 5, L"line ") == 0);
    const long line = std::wcstol(error.c_str() + 5, nullptr, 10);
    const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), L'\n'));
    FUZZ_CHECK(line >= 1 && line <= lines);
    return 0;
  }

  const std::set<std::wstring> hex_types = HexTypesIn(text);
  for (const RegFileKey& k : file.keys) {
    FUZZ_CHECK(RootName(k.root) != nullptr);
    FUZZ_CHECK(Contains(text, k.path));
    for (const RegFileValue& v : k.values) {
      FUZZ_CHECK(v.name.empty() || QuotedIn(text, v.name));
      if (v.remove) continue;
      const bool by_notation = (v.type == kRegSz && Contains(text, L"\"")) ||
                               (v.type == kRegBinary && Contains(text, L"hex:")) ||
                               (v.type == kRegDword && Contains(text, L"dword:"));
      FUZZ_CHECK(by_notation || hex_types.count(Hex(v.type, 1)) == 1);
      if (v.type == kRegDword && !hex_types.count(L"4")) FUZZ_CHECK(v.data.size() == 4);
      if (v.type == kRegSz && !hex_types.count(L"1")) {
        // A quoted string: its text, null-terminated, and that text is in the file.
        FUZZ_CHECK(v.data.size() >= 2 && v.data.size() % 2 == 0 && v.data[v.data.size() - 1] == 0 &&
                   v.data[v.data.size() - 2] == 0);
        FUZZ_CHECK(QuotedIn(text, DecodeUtf16le(v.data.data(), v.data.size() - 2)));
      }
    }
  }

  RegFile again;
  std::wstring again_error;
  FUZZ_CHECK(ParseRegFile(Written(file), &again, &again_error));
  FUZZ_CHECK(SameFile(again, file));
  return 0;
}
