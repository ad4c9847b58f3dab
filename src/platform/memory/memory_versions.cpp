/*
 * Serves version resources registered per file path, keyed by the upper-cased path. The block that
 * ReadInfo returns is just that key encoded as UTF-16LE. Query decodes the block back to the key
 * to find the resource, so only blocks from ReadInfo work.
 */
#include "platform/memory/memory_versions.h"

#include "base/text.h"
#include "base/utf16.h"

namespace orvane {

// The block handed out carries the upper-cased path, which Query uses to find the resource.
void MemoryVersions::Add(const std::wstring& path, Resource resource) {
  resources_[ToUpper(path)] = std::move(resource);
}

std::uint32_t MemoryVersions::InfoSize(const std::wstring& path) {
  auto it = resources_.find(ToUpper(path));
  // The size is the block's byte length plus 64 spare bytes: "C:\A.DLL" is 8 characters, or 16
  // bytes, giving 80. An unknown path gives 0.
  return it == resources_.end() ? 0 : static_cast<std::uint32_t>(EncodeUtf16le(it->first).size() + 64);
}

bool MemoryVersions::ReadInfo(const std::wstring& path, std::vector<std::uint8_t>* block) {
  auto it = resources_.find(ToUpper(path));
  if (it == resources_.end()) return false;
  *block = EncodeUtf16le(it->first);
  return true;
}

bool MemoryVersions::Query(const std::vector<std::uint8_t>& block, const std::wstring& sub_block,
                           std::vector<std::uint8_t>* value) {
  auto it = resources_.find(DecodeUtf16le(block));
  if (it == resources_.end()) return false;
  if (sub_block == L"\\VarFileInfo\\Translation") {
    if (it->second.translations.empty()) return false;
    value->clear();
    // Each pair becomes four little-endian bytes, language first and then code page: (0x0102,
    // 0x0304) gives 02 01 04 03.
    for (auto [lang, page] : it->second.translations) {
      value->push_back(std::uint8_t(lang));
      value->push_back(std::uint8_t(lang >> 8));
      value->push_back(std::uint8_t(page));
      value->push_back(std::uint8_t(page >> 8));
    }
    return true;
  }
  // Any other sub-block must match a string name exactly, with case, because the map uses plain
  // ordering; the text comes back encoded as UTF-16LE.
  auto s = it->second.strings.find(sub_block);
  if (s == it->second.strings.end()) return false;
  *value = EncodeUtf16le(s->second);
  return true;
}

}  // namespace orvane
