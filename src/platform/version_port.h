#pragma once
// Version resources of program files (version.dll).
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class VersionPort {
 public:
  virtual ~VersionPort() = default;
  // Size of the file's version data; 0 when it has none.
  virtual std::uint32_t InfoSize(const std::wstring& path) = 0;
  virtual bool ReadInfo(const std::wstring& path, std::vector<std::uint8_t>* block) = 0;
  // The value at a query path ("\VarFileInfo\Translation", "\StringFileInfo\...\Name");
  // strings come back as their UTF-16 bytes up to the terminating null.
  virtual bool Query(const std::vector<std::uint8_t>& block, const std::wstring& sub_block,
                     std::vector<std::uint8_t>* value) = 0;
};

}  // namespace orvane
