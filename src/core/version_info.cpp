/*
 * Reads a file's version resource once in the constructor and answers string lookups from it. The
 * constructor builds the StringFileInfo path prefix from the translation table, and Get appends a
 * value name to that prefix.
 */
#include "core/version_info.h"

#include <cwchar>

#include "base/utf16.h"

namespace orvane {

const wchar_t kNoVersionInfo[] = L"<no version info found>";

CVersionInfo::CVersionInfo(VersionPort& versions, const std::wstring& path) : versions_(&versions) {
  std::uint32_t size = versions.InfoSize(path);
  if (size == 0) return;
  has_data_ = true;
  valid_ = versions.ReadInfo(path, &data_);
  if (!valid_) return;
  std::vector<std::uint8_t> table;
  if (!versions.Query(data_, L"\\VarFileInfo\\Translation", &table) || table.size() < 4) return;
  // Entries are 4 bytes each, so a 10-byte table gives last = 4 and its trailing 2 bytes are
  // ignored.
  std::size_t last = (table.size() / 4) * 4 - 4;  // the last entry counts
  unsigned language = table[last] | (table[last + 1] << 8);
  unsigned code_page = table[last + 2] | (table[last + 3] << 8);
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"\\StringFileInfo\\%04x%04x\\", language, code_page);
  prefix_ = buffer;
}

std::wstring CVersionInfo::Get(const std::wstring& name) const {
  if (!valid_) return kNoVersionInfo;
  std::vector<std::uint8_t> value;
  if (!versions_->Query(data_, prefix_ + name, &value)) return L"";
  return DecodeRegistryString(value);
}

}  // namespace orvane
