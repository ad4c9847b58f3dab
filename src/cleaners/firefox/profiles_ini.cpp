/*
 * Parses profiles.ini once, in the constructor, into a list of section names and a list of
 * key-value entries that point back to their section by index; the lookups then search those two
 * lists. The text is decoded by its byte-order mark and split at line feeds, and each line is
 * trimmed, with blank lines and ";" comments dropped.
 */
#include "cleaners/firefox/profiles_ini.h"

#include "base/text.h"
#include "base/utf16.h"

namespace orvane {
namespace {

// Strips spaces, tabs, carriage returns and line feeds at both ends, so "  a b \r" gives "a b";
// text that is all blanks gives an empty string.
std::wstring Trim(const std::wstring& text) {
  const wchar_t* blanks = L" \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring::npos) return L"";
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::wstring DecodeText(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return DecodeUtf16le(bytes.data() + 2, bytes.size() - 2);
  std::size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  return FromUtf8(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end()));
}

}  // namespace

ProfilesIni::ProfilesIni(const std::vector<std::uint8_t>& bytes) {
  const std::wstring text = DecodeText(bytes);
  bool in_section = false;
  std::size_t start = 0;
  // The "<=" also takes the last line when the text does not end with a line feed; a final line
  // feed leaves one empty line, which is skipped.
  while (start <= text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == L';') continue;
    if (line[0] == L'[') {
      std::size_t close = line.find(L']');
      // A header with no closing bracket takes the rest of the line, so "[Profile0" still names
      // the section "Profile0".
      sections_.push_back(Trim(line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1)));
      in_section = true;
      continue;
    }
    std::size_t equals = line.find(L'=');
    // Lines before the first header and lines without "=" are dropped, so every entry's section
    // index is valid.
    if (!in_section || equals == std::wstring::npos) continue;
    std::wstring value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    entries_.push_back(Entry{sections_.size() - 1, Trim(line.substr(0, equals)), value});
  }
}

const ProfilesIni::Entry* ProfilesIni::Find(const std::wstring& section, const std::wstring& key) const {
  // Only the first section of that name counts, as for the Windows functions.
  std::size_t index = 0;
  while (index < sections_.size() && !EqualsNoCase(sections_[index], section)) ++index;
  for (const Entry& e : entries_)
    if (e.section == index && EqualsNoCase(e.key, key)) return &e;
  return nullptr;
}

std::wstring ProfilesIni::String(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& fallback) const {
  const Entry* e = Find(section, key);
  return e ? e->value : fallback;
}

std::int32_t ProfilesIni::Int(const std::wstring& section, const std::wstring& key, std::int32_t fallback) const {
  const Entry* e = Find(section, key);
  return e ? ReadDecimal(e->value) : fallback;
}

std::vector<std::wstring> ProfilesIni::Sections() const { return sections_; }

}  // namespace orvane
