#pragma once
// Version resources for native tests: per file a translation table and named strings.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/version_port.h"

namespace orvane {

class MemoryVersions : public VersionPort {
 public:
  struct Resource {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> translations;  // language, code page
    std::map<std::wstring, std::wstring> strings;  // "\StringFileInfo\040904b0\ProductVersion" -> text
  };

  void Add(const std::wstring& path, Resource resource);

  std::uint32_t InfoSize(const std::wstring& path) override;
  bool ReadInfo(const std::wstring& path, std::vector<std::uint8_t>* block) override;
  bool Query(const std::vector<std::uint8_t>& block, const std::wstring& sub_block,
             std::vector<std::uint8_t>* value) override;

 private:
  std::map<std::wstring, Resource> resources_;
};

}  // namespace orvane
