#pragma once
// A reader for Firefox's profiles.ini that answers as the Windows profile-string functions
// do: section and key names ignore case, the first match wins, values are trimmed.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class ProfilesIni {
 public:
  // The file's bytes: UTF-8 (with or without a byte-order mark) or UTF-16LE with a mark.
  explicit ProfilesIni(const std::vector<std::uint8_t>& bytes);

  // The value of key in section, or `fallback` when either is missing.
  std::wstring String(const std::wstring& section, const std::wstring& key, const std::wstring& fallback) const;
  // The value read as a decimal number (text that is no number reads as 0), or `fallback`.
  std::int32_t Int(const std::wstring& section, const std::wstring& key, std::int32_t fallback) const;
  // Names of all sections, in file order.
  std::vector<std::wstring> Sections() const;

 private:
  struct Entry {
    std::size_t section;  // index into sections_
    std::wstring key, value;
  };
  const Entry* Find(const std::wstring& section, const std::wstring& key) const;

  std::vector<std::wstring> sections_;
  std::vector<Entry> entries_;
};

}  // namespace orvane
